/*
 * Runs small scripts through the interpreter and checks what they leave behind: variables, info
 * text, the commands that reached the shell, and error messages. The tests share the fixture's
 * interpreter; run() tells whether a script succeeded, error holds the message of a failure, and
 * number() and text() read variables afterwards. Work that precedes a run has its own calls:
 * Interpreter_expandIncludes rewrites the script text, and Interpreter_readParameters followed by
 * Interpreter_getArgumentsFromString fills the form's variables. Messages from those direct calls
 * are read with Melder_getError and cleared before the next check, so that one case does not show
 * up in another.
 */
#include "ScriptFixture.h"

#include "shell/ScriptForm.h"

#include "support/TemporaryFolder.h"
#include "sys/Numbers.h"
#include "sys/files/MelderFile.h"

#include <gmock/gmock.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::ElementsAre;

namespace {

// The script ends in a procedure that is also reached by falling through from "label done"; its
// body must run only through the call. The "goto done" has to jump over "sum = 0", or the total of
// the first loop would be lost.
TEST_F(ScriptTest, LoopsBranchesAndProcedures) {
    ASSERT_TRUE(run("sum = 0\n"
                    "for i to 100\n"
                    "   sum += i\n"
                    "endfor\n"
                    "for j from 5 to 3\n"
                    "   sum = -1\n"
                    "endfor\n"
                    "n = 0\n"
                    "while n < 7\n"
                    "   n += 2\n"
                    "endwhile\n"
                    "k = 10\n"
                    "repeat\n"
                    "   dec k\n"
                    "until k <= 3\n"
                    "for a to 3\n"
                    "   for b to a\n"
                    "      inc pairs\n"
                    "   endfor\n"
                    "endfor\n"
                    "call square 1+2 \"quoted\"\"word\" rest of  it\n"
                    "goto done\n"
                    "sum = 0\n"
                    "label done\n"
                    "procedure square x w$ r$\n"
                    "   y = x * x\n"
                    "   q$ = w$ + \"/\" + r$\n"
                    "endproc\n"))
        << error;
    // 1 + 2 + ... + 100 = 5050, and the loop variable ends one past its end value, at 101. The
    // loop from 5 to 3 makes no pass, so j keeps its start value 5 and sum is not set to -1.
    EXPECT_EQ(number("sum"), 5050.0);
    EXPECT_EQ(number("i"), 101.0);
    EXPECT_EQ(number("j"), 5.0);
    // The condition of "while" is tested before a pass: n goes 0, 2, 4, 6, 8 and stops at the
    // first value not below 7. "repeat" tests after its body, so k is counted down from 10 until
    // it reaches 3.
    EXPECT_EQ(number("n"), 8.0);
    EXPECT_EQ(number("k"), 3.0);
    // "inc" starts a variable that does not exist yet from zero: the inner loop adds 1, 2 and 3
    // passes, which makes 6.
    EXPECT_EQ(number("pairs"), 6.0);
    EXPECT_EQ(number("y"), 9.0);
    // A numeric argument is evaluated (1+2 gives x = 3, so y = 9). A quoted text argument loses
    // its quotes and turns each doubled quote into one. The last text parameter takes the rest of
    // the line as it stands, which is why the two spaces in "of  it" survive.
    EXPECT_EQ(text("q$"), "quoted\"word/rest of  it");
}

// Each value of x selects a different branch, with both spellings "elsif" and "elif" in the chain.
// The second block checks skipping: the inner "endif" belongs to the inner "if", so taking it for
// the end of the outer block would let "r = -1" run and spoil the result.
TEST_F(ScriptTest, ConditionalsTakeOneBranch) {
    const std::pair<double, double> cases[] = {{1, 10}, {2, 20}, {3, 30}, {4, 40}};
    for (auto [x, expected] : cases) {
        ASSERT_TRUE(run("x = " + std::to_string(x) +
                        "\nif x = 1\n  r = 10\nelsif x = 2\n  r = 20\nelif x = 3\n  r = 30\nelse\n  r = 40\nendif\n"
                        "if 0\n  if 1\n  endif\n  r = -1\nendif\n"))
            << error;
        EXPECT_EQ(number("r"), expected) << x;
    }
    // Undefined holds for "while", "until" and "elsif"; "a" and "b" count the passes.
    ASSERT_TRUE(run("a = 0\nwhile undefined\n  a += 1\n  goto out a >= 3\nendwhile\nlabel out\n"
                    "if 0\nelsif undefined\n  b = 1\nendif\n"))
        << error;
    // The undefined "while" condition lets the body run, and the conditional "goto" leaves the
    // loop on the third pass, when a >= 3 becomes true. A plain "if" is stricter: an undefined
    // condition there is an error, as FailuresNameTheirLine checks.
    EXPECT_EQ(number("a"), 3.0);
    EXPECT_EQ(number("b"), 1.0);
}

TEST_F(ScriptTest, CompoundAssignmentsAndUndefined) {
    ASSERT_TRUE(run("a = 6\na /= 0\nb = undefined\nb += 1\nc = undefined\nc *= 0\nd = 7\nd -= 2\nd *= 3\nd /= 5"))
        << error;
    // Division by zero gives the undefined value instead of an error, and an undefined operand
    // stays undefined even when multiplied by 0. These comparisons rely on NUMundefined being
    // equal to itself, which would not hold for a NaN.
    EXPECT_EQ(number("a"), NUMundefined);
    EXPECT_EQ(number("b"), NUMundefined);
    EXPECT_EQ(number("c"), NUMundefined);
    // The operators apply in turn: 7 - 2 = 5, 5 * 3 = 15, 15 / 5 = 3.
    EXPECT_EQ(number("d"), 3.0);
}

TEST_F(ScriptTest, SubstitutesVariablesIntoLines) {
    ASSERT_TRUE(run("x = 3.14159\nf = 0.5\nname$ = \"abc\"\n"
                    "echo 'x' 'x:2' 'f:1%' 'name$' 'nothing' ''x'' 'x:'\n"
                    "printline a'tab$'b\nprint no line end\nprinttab\nprintline\n"))
        << error;
    // A number after the colon sets the decimals, so 'x:2' gives 3.14 and 'x:' none at all, and a
    // percent sign scales 0.5 to 50.0%. A name without a variable stays in the line together with
    // its quotes, and in ''x'' only the inner pair is used up. "print" adds no line end, so the
    // tab and the final newline follow on the same line.
    EXPECT_EQ(info(), "3.14159 3.14 50.0% abc 'nothing' '3.14159' 3\na\tb\nno line end\t\n");
}

TEST_F(ScriptTest, LinesThatSubstitutionChangesAreReadAgainOnEachPass) {
    // "v" is undefined on the first pass, so its reference stays as it is; the last line is a numeric assignment, a
    // text assignment and a compound assignment in turn; "x'i'" names another variable on every pass.
    ASSERT_TRUE(run("r$ = \"\"\n"
                    "for i to 3\n"
                    "   a$ = \"'v'\"\n"
                    "   r$ = r$ + a$ + \",\"\n"
                    "   v = i\n"
                    "   x'i' = i * 10\n"
                    "   if i = 1\n"
                    "      target$ = \"n\"\n"
                    "      value$ = \"7\"\n"
                    "   elsif i = 2\n"
                    "      target$ = \"t$\"\n"
                    "      value$ = \"\"\"seven\"\"\"\n"
                    "   else\n"
                    "      target$ = \"n *\"\n"
                    "      value$ = \"3\"\n"
                    "   endif\n"
                    "   'target$'= 'value$'\n"
                    "endfor\n"
                    "m = 2\n"
                    "for j to 'm'\n"
                    "   m = 4\n"
                    "   inc passes\n"
                    "endfor\n"))
        << error;
    // The end of this loop is the substituted text 'm', which is 2 at the start and 4 from the
    // first pass on. Four passes show that the line is substituted anew for each test; keeping the
    // first reading would stop after two.
    EXPECT_EQ(number("passes"), 4.0);
    // On pass 1 the reference remains the literal text 'v'; passes 2 and 3 see the value that the
    // previous pass stored, 1 and then 2.
    EXPECT_EQ(text("r$"), "'v',1,2,");
    EXPECT_EQ(number("x1"), 10.0);
    EXPECT_EQ(number("x2"), 20.0);
    EXPECT_EQ(number("x3"), 30.0);
    // Pass 1 reads the last line as "n = 7", pass 2 as a text assignment to t$, and pass 3 as "n
    // *= 3", so n becomes 21. An interpreter that kept the first reading of the line would assign
    // to n each time and leave t$ unset.
    EXPECT_EQ(number("n"), 21.0);
    EXPECT_EQ(text("t$"), "seven");
}

TEST_F(ScriptTest, LinesReadOnceStillEvaluateOnEveryPass) {
    // The end of a loop is evaluated on every pass and its start on the first pass of each loop, and the body may
    // change the loop variable; procedures take other arguments on every call; a jump back repeats lines, and a jump
    // into a loop counts on from the loop variable's value.
    ASSERT_TRUE(run("n = 3\n"
                    "count = 0\n"
                    "for i to n\n"
                    "   n = 5\n"
                    "   count += 1\n"
                    "endfor\n"
                    "inner = 0\n"
                    "sum = 0\n"
                    "for a to 3\n"
                    "   for b from a to 3\n"
                    "      inner += 1\n"
                    "      sum += b\n"
                    "   endfor\n"
                    "endfor\n"
                    "total = 0\n"
                    "names$ = \"\"\n"
                    "for i to 3\n"
                    "   call add i*10 x'i'\n"
                    "   call add 1 fixed\n"
                    "endfor\n"
                    "k = 0\n"
                    "label again\n"
                    "k += 1\n"
                    "goto again k < 4\n"
                    "for c to 10\n"
                    "   c += 2\n"
                    "   inc skips\n"
                    "endfor\n"
                    "goto inside\n"
                    "for d to 3\n"
                    "   label inside\n"
                    "   inc entered\n"
                    "endfor\n"
                    "procedure add v w$\n"
                    "   total += v\n"
                    "   names$ = names$ + w$\n"
                    "endproc\n"))
        << error;
    // The body raises n from 3 to 5 during the first pass, and the loop follows the new end.
    EXPECT_EQ(number("count"), 5.0);
    // The inner loop starts at a, so it makes 3, 2 and 1 passes: 6 in all. The sum is (1+2+3) +
    // (2+3) + 3 = 14, which fails if the start value of the first entry is reused for later ones.
    EXPECT_EQ(number("inner"), 6.0);
    EXPECT_EQ(number("sum"), 14.0);
    // Each pass calls the procedure twice, with i*10 and with 1: 10 + 1 + 20 + 1 + 30 + 1 = 63.
    // The names show that the substituted argument x'i' is also read anew for each call.
    EXPECT_EQ(number("total"), 63.0);
    EXPECT_EQ(text("names$"), "x1fixedx2fixedx3fixed");
    EXPECT_EQ(number("k"), 4.0);
    // The body adds 2 and "endfor" adds 1, so the passes begin at c = 1, 4, 7 and 10. After the
    // fourth pass c is 12, then 13, which is past the end.
    EXPECT_EQ(number("skips"), 4.0);
    EXPECT_EQ(number("c"), 13.0);
    // The jump lands inside the loop without running its "for" line, so d has not been set to 1
    // and counts from zero: the body runs for d = 0, 1, 2 and 3, and d ends at 4.
    EXPECT_EQ(number("entered"), 4.0);
    EXPECT_EQ(number("d"), 4.0);
}

TEST_F(ScriptTest, AConstantLoopEndIsComputedOnceAndAnyOtherOnEveryPass) {
    // Only an end that no pass can change is kept: one that reads a variable is evaluated anew, however it is written.
    ASSERT_TRUE(run("for i to 2^3 + floor (7 / 2)\n"
                    "   inc constant\n"
                    "endfor\n"
                    "n = 3\n"
                    "for j to n^1 + 0\n"
                    "   n = 6\n"
                    "   inc variable\n"
                    "endfor\n"))
        << error;
    // 2^3 is 8 and floor (3.5) is 3, so the end is 11 and the variable stops at 12.
    EXPECT_EQ(number("constant"), 11.0);
    EXPECT_EQ(number("i"), 12.0);
    // The end is 3 at the start and 6 once the body has changed n. Treating "n^1 + 0" as a
    // constant would give 3 passes here.
    EXPECT_EQ(number("variable"), 6.0);
    EXPECT_EQ(number("j"), 7.0);
}

TEST_F(ScriptTest, ContinuationLinesJoinOntoTheirFirstLine) {
    // Only the three dots are taken away; the rest of the line, including its leading spaces, is
    // appended. The first statement thus becomes "x = 1 + 2+ 3".
    ASSERT_TRUE(run("x = 1 +\n... 2\n...+ 3\ny$ = \"a\"\n...  + \" b\"")) << error;
    EXPECT_EQ(number("x"), 6.0);
    EXPECT_EQ(text("y$"), "a b");
    // A failure in a joined line is reported under the number of its first physical line, here 2,
    // and quotes the whole joined text. Only the end of the message is compared, because the
    // formula's own message comes before it.
    EXPECT_FALSE(run("a = 1\nx = 1 +\n... nonsense\n...+ 3"));
    EXPECT_THAT(error, ::testing::EndsWith(
                           stacked("Script line 2 not performed or completed:\n\\<< x = 1 + nonsense+ 3 \\>>\n")));
}

// In the recorded list a menu command stands before a bar and its argument text after it, while
// "select" and "+" lines arrive marked "shell:". The comment lines leave no entry. The prefixes
// "nowarn", "noprogress" and "nocheck" are stripped before the command is passed on, and "nocheck"
// also keeps the failing command from failing the script.
TEST_F(ScriptTest, CommandsGoToTheShellWithTheirArguments) {
    ASSERT_TRUE(run("To Pitch... 0 75 600\nTo Pitch...\nRemove\n# comment\n! comment\n"
                    "select Sound hello\n+ 3\nf = Get frequency\nu = Get nothing\nn$ = Get name\n"
                    "nowarn noprogress Play\nnocheck Fail\n"))
        << error;
    EXPECT_THAT(commands.recorded,
                ElementsAre("To Pitch...|0 75 600", "To Pitch...|", "Remove|", "shell: select Sound hello",
                            "shell: + 3", "Get frequency|", "Get nothing|", "Get name|", "Play|", "Fail|"));
    // A command on the right of an assignment has its answer converted to the variable's type: a
    // number for f, the undefined value for u, text for n$.
    EXPECT_EQ(number("f"), 377.5);
    EXPECT_EQ(number("u"), NUMundefined);
    EXPECT_EQ(text("n$"), "hello");
    EXPECT_TRUE(commands.currentDuringCommand);
    // The interpreter is current only while the script runs; a pointer left behind here would
    // outlast the run.
    EXPECT_EQ(UiInterpreter_get(), nullptr);
    EXPECT_EQ(info(), "");  // the answers were captured
    EXPECT_EQ(commands.editorInScope, "");
}

TEST_F(ScriptTest, FailuresNameTheirLine) {
    // Each pair holds a script and the complete message it must produce: the cause first, then the
    // line number and the line itself. Leading spaces are dropped from the quoted line but
    // trailing ones are kept, and blank lines count in the numbering. A failed "assert" and an
    // "exit" with text give only their own message, without the line report.
    const std::pair<const char *, const char *> cases[] = {
        {"x = 1\nFail", "The command failed.\nScript line 2 not performed or completed:\n\\<< Fail \\>>\n"},
        {"Missing", "Command \"Missing\" not available for current selection.\n"
                    "Script line 1 not performed or completed:\n\\<< Missing \\>>\n"},
        {"X = 5", "Command \"X = 5\" not recognized.\nProbable cause: you are trying to use a variable name that "
                  "starts with a capital.\nScript line 1 not performed or completed:\n\\<< X = 5 \\>>\n"},
        {"  if undefined\nendif", "The value of the 'if' condition is undefined.\n"
                                  "Script line 1 not performed or completed:\n\\<< if undefined \\>>\n"},
        {"assert 1 = 2", "Script assertion fails in line 1 (false):\n   1 = 2\n"},
        {"\nassert undefined", "Script assertion fails in line 2 (undefined):\n   undefined\n"},
        {"exit Something went wrong.", "Something went wrong.\n"},
        {"e = 3", "You cannot use 'e' as the name of a variable (e is the constant 2.71...).\n"
                  "Script line 1 not performed or completed:\n\\<< e = 3 \\>>\n"},
        {"for pi to 3\nendfor", "You cannot use 'pi' as the name of a variable (pi is the constant 3.14...).\n"
                                "Script line 1 not performed or completed:\n\\<< for pi to 3 \\>>\n"},
        {"x += 1", "Unknown variable x.\nScript line 1 not performed or completed:\n\\<< x += 1 \\>>\n"},
        {"a$ 3", "Missing '=', '<', or '>' after variable a$.\nScript line 1 not performed or completed:\n"
                 "\\<< a$ 3 \\>>\n"},
        {"a$ <", "Missing file name after variable a$.\nScript line 1 not performed or completed:\n\\<< a$ < \\>>\n"},
        {"a =   ", "Missing expression after variable a.\nScript line 1 not performed or completed:\n"
                   "\\<< a =    \\>>\n"},
        {"b$ > out.txt", "Variable b$ undefined.\nScript line 1 not performed or completed:\n\\<< b$ > out.txt \\>>\n"},
        {"if 1\nelse\n", "Unmatched 'else'.\nScript line 2 not performed or completed:\n\\<< else \\>>\n"},
        {"if 0\n", "Unmatched 'if'.\nScript line 1 not performed or completed:\n\\<< if 0 \\>>\n"},
        {"endfor", "Unmatched 'endfor'.\nScript line 1 not performed or completed:\n\\<< endfor \\>>\n"},
        {"for i to 0", "Unmatched 'for'.\nScript line 1 not performed or completed:\n\\<< for i to 0 \\>>\n"},
        {"for i 3", "Missing 'to' in 'for' loop.\nScript line 1 not performed or completed:\n\\<< for i 3 \\>>\n"},
        {"for  to 3", "Missing loop variable after 'for'.\nScript line 1 not performed or completed:\n"
                      "\\<< for  to 3 \\>>\n"},
        {"while 0", "Unmatched 'while'.\nScript line 1 not performed or completed:\n\\<< while 0 \\>>\n"},
        {"endwhile", "Unmatched 'endwhile'.\nScript line 1 not performed or completed:\n\\<< endwhile \\>>\n"},
        {"until 0", "Unmatched 'until'.\nScript line 1 not performed or completed:\n\\<< until 0 \\>>\n"},
        {"endproc", "Unmatched 'endproc'.\nScript line 1 not performed or completed:\n\\<< endproc \\>>\n"},
        {"form x\n", "Unmatched 'form'.\nScript line 1 not performed or completed:\n\\<< form x \\>>\n"},
        {"procedure p\n", "Unmatched 'proc'.\nScript line 1 not performed or completed:\n\\<< procedure p \\>>\n"},
        {"if 1\nelsif 1\n", "'elsif' not matched with 'endif'.\nScript line 2 not performed or completed:\n"
                            "\\<< elsif 1 \\>>\n"},
        {"if 0\nelsif 0\n", "Unmatched 'elsif'.\nScript line 2 not performed or completed:\n\\<< elsif 0 \\>>\n"},
        {"goto  x", "Missing label name after 'goto'.\nScript line 1 not performed or completed:\n\\<< goto  x \\>>\n"},
        {"goto nowhere 0", "Unknown label \"nowhere\".\nScript line 1 not performed or completed:\n"
                           "\\<< goto nowhere 0 \\>>\n"},
        {"label a\nlabel a", "Duplicate label \"a\".\nScript line 2 not performed or completed:\n\\<< label a \\>>\n"},
        {"call ", "Missing procedure name after 'call'.\nScript line 1 not performed or completed:\n\\<< call  \\>>\n"},
        {"call  p", "Procedure \"p\" not found.\nScript line 1 not performed or completed:\n\\<< call  p \\>>\n"},
        {"call p 1\nprocedure p\nendproc", "Call to procedure \"p\" has too many arguments.\n"
                                           "Script line 1 not performed or completed:\n\\<< call p 1 \\>>\n"},
        {"call p\nprocedure p x\nendproc", "Call to procedure \"p\" has too few arguments.\n"
                                           "Script line 1 not performed or completed:\n\\<< call p \\>>\n"},
        {"call p\nprocedure \nprocedure p\nendproc", "Missing procedure name after 'procedure'.\n"
                                                     "Script line 1 not performed or completed:\n\\<< call p \\>>\n"},
        {"getnumber x", "Command \"getnumber\" no longer supported. Instead use things like: \"variable = Menu "
                        "command\".\nScript line 1 not performed or completed:\n\\<< getnumber x \\>>\n"},
        {"frobnicate 3", "Unknown command: frobnicate 3\nScript line 1 not performed or completed:\n"
                         "\\<< frobnicate 3 \\>>\n"},
        {"ARGS x", "Command \"ARGS\" no longer supported. Instead use \"form\" and \"endform\".\n"
                   "Script line 1 not performed or completed:\n\\<< ARGS x \\>>\n"},
        {"fileappend", "Unknown command: fileappend\nScript line 1 not performed or completed:\n"
                       "\\<< fileappend \\>>\n"},
        // Failures on a later pass of a loop, in a line that the run has read before.
        {"for i to 5\n   x = i\n   if 1 / (3 - i)\n   endif\nendfor",
         "The value of the 'if' condition is undefined.\nScript line 3 not performed or completed:\n"
         "\\<< if 1 / (3 - i) \\>>\n"},
        {"for i to 5\n  assert i < 3\nendfor", "Script assertion fails in line 2 (false):\n   i < 3\n"},
        {"y1 = 0\nfor i to 2\n  y'i' += 1\nendfor",
         "Unknown variable y2.\nScript line 3 not performed or completed:\n\\<< y'i' += 1 \\>>\n"},
        {"for i to 3\n  call p i\nendfor\nprocedure p x\n  y = 1 / (x - 2)\n  if y\n  endif\nendproc",
         "The value of the 'if' condition is undefined.\nScript line 6 not performed or completed:\n\\<< if y \\>>\n"},
    };
    // The scripts share variable names, so the order matters: "x += 1" must fail although an
    // earlier script assigned x, which holds only if variables do not carry over. In the loop
    // cases the failure comes on a later pass, for example 1 / (3 - i) at i = 3, and the quoted
    // line is the one written in the script, y'i', not its substituted form y2.
    for (auto [script, expected] : cases) {
        EXPECT_FALSE(run(script)) << script;
        EXPECT_EQ(error, stacked(expected)) << script;
    }
    std::string labels;
    for (int i = 1; i <= 31; i++)
        labels += "label l" + std::to_string(i) + "\n";
    EXPECT_FALSE(run(labels));
    EXPECT_EQ(error, stacked("Too many labels.\nScript line 31 not performed or completed:\n\\<< label l31 \\>>\n"));
}

TEST_F(ScriptTest, ExitEndsTheScript) {
    // "exit" without text ends the script successfully, unlike "exit" with a message, and the line
    // after it must not run. Empty and blank scripts are successes too.
    EXPECT_TRUE(run("x = 1\nexit\nx = 2"));
    EXPECT_EQ(number("x"), 1.0);
    EXPECT_TRUE(run(""));
    EXPECT_TRUE(run("   \n\n"));
}

TEST_F(ScriptTest, WordsThatOnlyBeginLikeKeywordsAreVariables) {
    // A skipped block ends only at the keyword itself, not at a variable whose name begins with it.
    ASSERT_TRUE(run("x = 0\nif 0\n  elsewhere = 1\n  endif2 = 1\n  x = 1\nendif\n"
                    "for i to 0\n  endfor_count = 1\n  x = 2\nendfor\n"
                    "exitCode = 3\nrepeated = 4\nformula = 5\ngoto_x = 6\n"))
        << error;
    // Taking "endif2" for "endif" would run "x = 1", and taking "endfor_count" for "endfor" would
    // run "x = 2"; either would change the 0.
    EXPECT_EQ(number("x"), 0.0);
    EXPECT_EQ(Interpreter_hasVariable(*interpreter, "elsewhere"), nullptr);
    EXPECT_EQ(number("exitCode"), 3.0);
    EXPECT_EQ(number("repeated"), 4.0);
    EXPECT_EQ(number("goto_x"), 6.0);
}

TEST_F(ScriptTest, NumericExpressionsReadDialogValuesOnlyOutsideQuotes) {
    ASSERT_TRUE(run("a$ = \"x(=y\"\ni = index (a$, \"(=\")\n")) << error;
    // The text in a$ is x(=y, where the searched part begins at position 2, counted from 1.
    // Cutting the expression at "(=" without regard to quotes would break this formula.
    EXPECT_EQ(number("i"), 2.0);
    double value = 0.0;
    // Outside quotes, "(=" starts an explanation that is not part of the number, so 0.01 remains.
    // The calls from here on pass no interpreter, which suffices for expressions that use no
    // variables.
    ASSERT_TRUE(Interpreter_numericExpression(nullptr, "0.01 (= auto)", &value));
    EXPECT_EQ(value, 0.01);
    std::string text;
    ASSERT_TRUE(Interpreter_stringExpression(nullptr, "left$ (\"abc\", 2)", &text));
    EXPECT_EQ(text, "ab");
    bool isText = false;
    ASSERT_TRUE(Interpreter_anyExpression(nullptr, "1 + 2", &value, &text, &isText));
    EXPECT_FALSE(isText);
    EXPECT_EQ(value, 3.0);
}

TEST_F(ScriptTest, CallDepthIsLimited) {
    const char *recursion =
        "call down\nprocedure down\n  depth += 1\n  if depth < limit\n    call down\n  endif\nendproc\n";
    ASSERT_TRUE(run(std::string("depth = 0\nlimit = 50\n") + recursion)) << error;
    EXPECT_EQ(number("depth"), 50.0);
    EXPECT_FALSE(run(std::string("depth = 0\nlimit = 51\n") + recursion));
    EXPECT_EQ(error,
              stacked("Call depth greater than 50.\nScript line 7 not performed or completed:\n\\<< call down \\>>\n"));
}

TEST_F(ScriptTest, RunningOutOfMemoryStopsTheScriptWithAMessage) {
    // Running out of memory is handled like any other script error: it names the line, and the
    // statements after it do not run.
    EXPECT_FALSE(run("before = 1\nExhaust\nafter = 1\n"));
    EXPECT_EQ(error, stacked("Out of memory.\nScript line 2 not performed or completed:\n\\<< Exhaust \\>>\n"));
    EXPECT_EQ(Interpreter_hasVariable(*interpreter, "after"), nullptr);
    ASSERT_TRUE(run("after = 2\n")) << error;  // the interpreter goes on
    EXPECT_EQ(number("after"), 2.0);
}

TEST_F(ScriptTest, AStringThatOutgrowsTheMemoryStopsTheScript) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address checker cannot run within a limit on the address space";
#endif
    // The memory limit applies to a whole process and would stay in force for the tests that
    // follow, so a child process takes it on and reports its result through its exit status.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        setrlimit(RLIMIT_AS, &limit);
        // The text doubles on each pass, so after pass p it has 2^p characters. By pass 30 it
        // would fill the whole limit of 2^30 bytes, so the 40 passes cannot complete.
        const bool ran = run("s$ = \"x\"\nfor i to 40\n   s$ = s$ + s$\nendfor\n");
        // _exit leaves at once, without the exit handlers and buffered output the child inherited,
        // so it cannot report test results a second time.
        _exit(!ran && error.starts_with("Out of memory.\nScript line 3 ") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // This separates a child that was killed by a signal, as in a crash, from one that ended
    // normally with a wrong result.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(ScriptTest, DeeplyNestedAndMalformedScriptsEndInAMessage) {
    std::string nested = "x = 0\n";
    // Each level opens an "if" and a "for" with its own variable, i0, i1 and so on, so no loop
    // disturbs the counter of another. They must be closed in reverse order, "endfor" before
    // "endif".
    constexpr int depth = 3000;
    for (int i = 0; i < depth; i++)
        nested += "if 1\nfor i" + std::to_string(i) + " to 1\n";
    nested += "x = 1\n";
    for (int i = 0; i < depth; i++)
        nested += "endfor\nendif\n";
    ASSERT_TRUE(run(nested)) << error;
    EXPECT_EQ(number("x"), 1.0);

    // The false condition makes the interpreter look for the matching "endif" past 3000 nested
    // blocks that have none; it must reach the end of the script and report the "if".
    std::string skipped = "if 0\n";
    for (int i = 0; i < depth; i++)
        skipped += "if 1\n";
    EXPECT_FALSE(run(skipped));
    EXPECT_THAT(error, ::testing::StartsWith("Unmatched 'if'."));

    // Long chains of parentheses and of command prefixes would exhaust the stack if each one cost
    // an unbounded recursion.
    const std::string deepFormula = "x = " + std::string(100000, '(') + "1" + std::string(100000, ')');
    const std::string prefixes = [] {
        std::string line;
        for (int i = 0; i < 100000; i++)
            line += "nowarn ";
        return line + "Play";
    }();
    const std::string garbage[] = {"'",
                                   "''''",
                                   "x = 'x",
                                   "...",
                                   "... x",
                                   "x$ = \"",
                                   "call \"",
                                   "for i to",
                                   "goto",
                                   "if",
                                   "endif x",
                                   "\x01\xff",
                                   "x = ((",
                                   "a$ = Get",
                                   deepFormula,
                                   prefixes,
                                   "procedure",
                                   "label ",
                                   std::string(100000, '\'')};
    // A line may succeed or fail here; what counts is that the test process survives and that a
    // failure comes with a message. The printed script is cut to 40 characters because some lines
    // are 100000 or longer.
    for (const std::string &line : garbage) {
        const bool ok = run(line + "\nx = 2");
        if (!ok) {
            EXPECT_FALSE(error.empty()) << line.substr(0, 40);
        }
    }
}

TEST_F(ScriptTest, StringVariablesReadAndWriteFiles) {
    TemporaryFolder folder;
    // The scripts use bare file names, which are looked up in the default folder. Being declared
    // after the temporary folder, this object is destroyed before it.
    const ScopedDefaultDir inFolder(MelderDir{folder.path()});
    ASSERT_TRUE(run("a$ = \"one\" + newline$\na$ > out.txt\na$ >> out.txt\nb$ < out.txt\n"
                    "fileappend \"my file.txt\" two words\nfileappend nothing.txt\nc$ < my file.txt\n"
                    "filedelete out.txt\n"))
        << error;
    // ">" writes the text, ">>" adds it a second time, and "<" reads both lines back.
    EXPECT_EQ(text("b$"), "one\none\n");
    // "fileappend" needs quotes around a name with a space, because its text follows on the same
    // line; "<" takes the rest of the line as the name and needs none.
    EXPECT_EQ(text("c$"), "two words");
    EXPECT_FALSE(MelderFile_exists(MelderFile{folder / "out.txt"}));
    // Appending no text does not create the file.
    EXPECT_FALSE(MelderFile_exists(MelderFile{folder / "nothing.txt"}));
}

TEST_F(ScriptTest, IncludesAreNestedAtMostTenDeep) {
    TemporaryFolder folder;
    const ScopedDefaultDir inFolder(MelderDir{folder.path()});
    // Each file adds 1 to n and includes the next, except the eleventh, which ends the chain.
    // Starting from inc2 therefore nests ten files, and starting from inc1 eleven.
    for (int i = 1; i <= 11; i++)
        writeFile(folder / ("inc" + std::to_string(i)),
                  "n += 1\n" + (i < 11 ? "include inc" + std::to_string(i + 1) + "\n" : std::string()));
    writeFile(folder / "self", "include self\n");
    std::string text = "n = 0\ninclude   inc2\nn += 100";
    ASSERT_TRUE(Interpreter_expandIncludes(text)) << Melder_getError();
    ASSERT_TRUE(run(text)) << error;
    // The ten files add 10, and the line after the include still runs and adds 100.
    EXPECT_EQ(number("n"), 110.0);
    text = "include inc1";
    EXPECT_FALSE(Interpreter_expandIncludes(text));
    EXPECT_EQ(Melder_getError(), "Include files nested too deep. Probably cyclic.\n");
    Melder_clearError();
    // A file that includes itself has no end, so the depth limit is what stops the expansion.
    text = "x\ninclude self";
    EXPECT_FALSE(Interpreter_expandIncludes(text));
    Melder_clearError();
    text = "include absent";
    EXPECT_FALSE(Interpreter_expandIncludes(text));
    EXPECT_EQ(Melder_getError(), "Include file \"" + folder / "absent" + "\" not read.\n");
}

TEST_F(ScriptTest, EditorScopeIsSetByEveryRun) {
    // Creating an interpreter for an editor that does not exist succeeds; the name is looked up
    // when a script runs.
    interpreter = Interpreter_create("gone", &classThing);
    EXPECT_FALSE(run("x = 1"));
    EXPECT_EQ(error, "Editor \"gone\" does not exist.\n");
    interpreter = Interpreter_create("SoundEditor 1", &classThing);
    EXPECT_TRUE(run("x = 1"));
    EXPECT_EQ(commands.editorInScope, "SoundEditor 1");
}

TEST_F(ScriptTest, FormsGiveTheScriptItsArguments) {
    const std::string script = "form Test\n"
                               "  word Name hello\n"
                               "  real Frequency_(Hz) 100\n"
                               "  boolean Loud yes\n"
                               "  choice Colour 2\n"
                               "    button Red\n"
                               "    button Green\n"
                               "  optionmenu Size 1\n"
                               "    option Small\n"
                               "    option Large\n"
                               "  comment A comment\n"
                               "  sentence Remark x y\n"
                               "endform\n"
                               "r$ = remark$\n";
    // Only fields that take a value count: word, real, boolean, choice, optionmenu and sentence
    // make 6. Buttons and options belong to the field above them, and a comment is only text.
    EXPECT_EQ(Interpreter_readParameters(*interpreter, script), 6);
    EXPECT_EQ(interpreter->dialogTitle, "Test");
    EXPECT_EQ(interpreter->parameters[1].name, "Frequency_(Hz)");
    // Arguments are matched to the fields in order, separated by spaces. The quoted one may
    // contain a space and doubled quotes, and the final sentence takes all that is left: spaces
    // before it are skipped, those after it are kept.
    ASSERT_TRUE(Interpreter_getArgumentsFromString(*interpreter, "\"a \"\"b\"\"\" 1/2 on Green Large  the rest  "))
        << Melder_getError();
    ASSERT_TRUE(run(script)) << error;
    EXPECT_EQ(text("name$"), "a \"b\"");
    EXPECT_EQ(text("Name$"), "a \"b\"");
    // The unit "_(Hz)" is not part of the variable's name, and the variable exists with both a
    // small and a capital first letter. The argument "1/2" is read as a plain number up to the
    // slash, not evaluated as a formula, hence 1 and not 0.5.
    EXPECT_EQ(number("frequency"), 1.0);
    EXPECT_EQ(number("Frequency"), 1.0);
    EXPECT_EQ(number("loud"), 1.0);
    // A choice or option menu gives two variables: the number of the chosen item, counted from 1,
    // and its text under the same name with a dollar sign.
    EXPECT_EQ(number("colour"), 2.0);
    EXPECT_EQ(text("colour$"), "Green");
    EXPECT_EQ(number("size"), 2.0);
    EXPECT_EQ(text("size$"), "Large");
    EXPECT_EQ(text("r$"), "the rest  ");

    // Item names must match exactly, including capitals, so "red" does not select "Red". A boolean
    // takes words such as "on" and "no", but not "true".
    const std::pair<const char *, const char *> refused[] = {
        {"a 1 true Red Small x", "Unknown value \"true\" for boolean \"Loud\".\n"},
        {"a 1 no red Small x", "Unknown value \"red\" for choice \"Colour\".\n"},
        {"a 1 no Red Medium x", "Unknown value \"Medium\" for option menu \"Size\".\n"},
        {"\"a 1", "Missing matching quote.\n"},
    };
    for (auto [arguments, expected] : refused) {
        // The form is read again for each case, so that values left by an earlier argument string
        // cannot influence the next.
        Interpreter_readParameters(*interpreter, script);
        EXPECT_FALSE(Interpreter_getArgumentsFromString(*interpreter, arguments)) << arguments;
        EXPECT_EQ(Melder_getError(), expected);
        Melder_clearError();
    }
}

TEST_F(ScriptTest, FormsRefuseUnknownLinesAndReadUndefinedValues) {
    // A result of 0 can mean a faulty form as well as a script without one, so the error message
    // is what tells them apart. A blank line inside a form counts as a fault.
    EXPECT_EQ(Interpreter_readParameters(*interpreter, "form x\n\nendform"), 0);
    EXPECT_EQ(Melder_getError(), "Unknown parameter type:\n\"\".\n");
    Melder_clearError();
    EXPECT_EQ(Interpreter_readParameters(*interpreter, "form x\nreal   \nendform"), 0);
    EXPECT_EQ(Melder_getError(), "Missing parameter:\n\"real   \".\n");
    Melder_clearError();
    EXPECT_EQ(Interpreter_readParameters(*interpreter, "x = 1"), 0);
    EXPECT_TRUE(interpreter->parameters.empty());

    ASSERT_EQ(Interpreter_readParameters(*interpreter, "form x\n positive Time --undefined--\nendform"), 1);
    // The word "--undefined--" is accepted as a value even for a "positive" field and reaches the
    // script as the undefined number.
    ASSERT_TRUE(Interpreter_getArgumentsFromString(*interpreter, "--undefined--"));
    ASSERT_TRUE(run("t = time")) << error;
    EXPECT_EQ(number("t"), NUMundefined);
}

}  // namespace
