#!/usr/bin/env python3
"""Writes RegexCases.h: where Python's re finds matches and groups for the syntax that it shares with ours.

Python is run with MULTILINE (our ^ and $ are those of lines) on bytes (our classes are ASCII). The texts hold line
feeds only where the two agree on them: in Python, \\s and negated sets match a line feed, in ours they do not.
The backward search is the match that starts last, found by trying every start from the end.
Run it from this folder and format the output: python3 RegexCases.py > RegexCases.h && clang-format -i RegexCases.h
"""
import re

CASES = [
    # literals, dots, escapes
    ("abc", ["abc", "xxabcxxabc", "ab", ""]),
    ("a.c", ["abc", "a\nc", "a.c axc"]),
    ("a\\.c", ["abc", "a.c"]),
    ("...", ["ab", "abcd"]),
    ("", ["", "ab"]),
    ("a\\*b\\+\\?\\(\\)\\[\\]\\{\\}\\|\\^\\$\\\\", ["xa*b+?()[]{}|^$\\y"]),
    ("\\t\\x41\\x7e", ["x\tA~"]),
    ("\\-\\&\\<\\>", ["-&<>"]),
    # anchors
    ("^abc", ["abc", "xabc", "x\nabc"]),
    ("abc$", ["abc", "abcx", "abc\nx"]),
    ("^$", ["", "a\n\nb", "a"]),
    ("^", ["", "ab\ncd"]),
    ("$", ["", "ab\ncd"]),
    ("^a.*b$", ["axxb", "axxb\nab", "xab\nab"]),
    ("^.", ["ab\ncd"]),
    # sets
    ("[abc]+", ["xxbcaxx", "xyz"]),
    ("[^abc]+", ["abxyzc", "abc"]),
    ("[a-z]+", ["ABcdeF"]),
    ("[]a]+", ["x]a]b"]),
    ("[^]a]+", ["]a]bc]"]),
    ("[a-]+", ["x-a-b"]),
    ("[-a]+", ["x-a-b"]),
    ("[--/]+", ["a-./0"]),
    ("[a-c-e]+", ["xab-edf"]),
    ("[\\d]+", ["ab123c"]),
    ("[\\w.]+", ["  a.b_c!"]),
    ("[\\x41-\\x43]+", ["zABCD"]),
    ("[\\]]+", ["a]]b"]),
    ("[\\-a]+", ["x-a"]),
    ("[.*+?]+", ["a.*+?b"]),
    ("[\\D]+", ["12ab3"]),
    ("[\\s\\d]+", ["ab 1\t2c"]),
    # shortcuts
    ("\\d+", ["room 101", "none"]),
    ("\\D+", ["12abc3"]),
    ("\\w+", ["  hello_world1 x"]),
    ("\\W+", ["ab, cd"]),
    ("\\s+", ["ab \t cd"]),
    ("\\S+", ["  ab cd"]),
    # alternatives
    ("a|b", ["xba", "c"]),
    ("ab|a", ["ab", "xa"]),
    ("a|ab", ["ab"]),
    ("(a|ab)c", ["abc"]),
    ("(a|ab)(c|bcd)(d*)", ["abcd"]),
    ("x(?:ab|a)y", ["xay", "xaby"]),
    ("cat|dog|bird", ["a bird and a dog"]),
    # groups
    ("(a)(b)?", ["ac", "ab"]),
    ("(a(b(c)))", ["xabc"]),
    ("((a)|(b))+", ["ab", "ba"]),
    ("(?:(a)|(b))+", ["ab", "ba"]),
    ("(a)|(b)", ["b"]),
    ("(a*)b", ["aab", "b"]),
    ("(a*?)b", ["aab"]),
    ("(a*)(a+)", ["aaaa"]),
    ("(a+?)(a*)", ["aaaa"]),
    # quantifiers
    ("a*", ["aaa", "baa", ""]),
    ("a+", ["baaa", "b"]),
    ("a?", ["a", "b"]),
    ("a*?", ["aaa"]),
    ("a+?", ["aaa"]),
    ("a??b", ["ab"]),
    ("a{2}", ["a", "aaa"]),
    ("a{2,}", ["aaaaa", "a"]),
    ("a{2,3}", ["aaaa", "a a"]),
    ("x{2,3}", ["xxxx"]),
    ("a{,2}", ["aaa"]),
    ("a{2,3}?", ["aaaa"]),
    ("a{2,}?", ["aaaa"]),
    ("a{,2}?b", ["aab"]),
    ("(ab){2}", ["abababab", "ab"]),
    ("(ab){1,2}", ["ababab"]),
    ("(ab){2,}?", ["ababab"]),
    ("(?:a|b){3}", ["abbab"]),
    ("(a|bc){2,3}d", ["abcad", "abcabcd", "abd"]),
    ("(?:ab){0,2}c", ["ababababc", "c"]),
    ("(?:(?:ab){2}c){2}", ["ababcababc", "ababcabc"]),
    ("((a){2}b){2}", ["aabaab"]),
    ("(a{2,3}){2}", ["aaaaa", "aaaa", "aaa"]),
    ("(?:a{1,2}?b){2,3}", ["abaabab"]),
    ("[ab]{2,3}?c", ["ababc"]),
    (".{3}", ["ab\ncde"]),
    # back references
    ("(a+)\\1", ["aaaaa"]),
    ("(a|b)\\1", ["abba"]),
    ("(\\w+) \\1", ["say hello hello there"]),
    ("(a)(b)\\2\\1", ["xabba"]),
    ("(a)|b\\1", ["b", "a"]),
    ("(a*)\\1b", ["aaab"]),
    ("(?:(a)|b)\\1", ["ba", "aa"]),
    # look-ahead
    ("a(?=b)", ["acab"]),
    ("a(?!b)", ["abac"]),
    ("(?=(a+))a", ["baaa"]),
    ("(?!a)\\w+", ["aabc"]),
    ("\\w+(?=,)", ["ab, cd,"]),
    ("(?=a)(?=ab)abc", ["xabc"]),
    ("a(?=b(?!c))", ["abc abd"]),
    ("(?=(a)|b)\\w", ["ba"]),
    ("(?!(a)b)\\w\\w", ["abac"]),
    ("(?:a(?=b)|.)+", ["aab"]),
    # backtracking
    (".*b", ["aabxb", "aaa"]),
    (".*?b", ["aabxb"]),
    ("a.*b.*c", ["xabbcbc"]),
    ("(a+)+b", ["aaab", "aaa"]),
    ("(a|b)*c", ["abbac"]),
    ("(\\d+)-(\\d+)", ["tel 12-345-6"]),
    ("([a-c]*)([c-e]*)", ["abcde"]),
]

IGNORING_CASE = [
    ("abc", ["xABCx", "aBc"]),
    ("ABC", ["xabcx", "aBc"]),
    ("Q", ["xq", "Q"]),
    ("\\x51", ["xq"]),
    ("[a-c]+", ["xAbCd"]),
    ("[A-C]+", ["xaBcd"]),
    ("[^a]+", ["aAbB"]),
    ("(a)\\1", ["aA"]),
    ("x(?:ab)+", ["XABab"]),
    ("\\w+", ["ABC"]),
]


def spans(match, groups):
    return [match.span(g) if match.group(g) is not None else (-1, -1) for g in range(groups + 1)]


def cpp_string(data):
    out = '"'
    for b in data:
        c = chr(b)
        if c == '"' or c == "\\":
            out += "\\" + c
        elif 32 <= b < 127:
            out += c
        else:
            out += "\\%03o" % b
    return out + '"'


def rows():
    for flags_name, cases, flags in (("false", CASES, 0), ("true", IGNORING_CASE, re.IGNORECASE)):
        for pattern, texts in cases:
            compiled = re.compile(pattern.encode(), re.MULTILINE | flags)
            for text in texts:
                data = text.encode()
                forward = compiled.search(data)
                backward = next((m for start in range(len(data), -1, -1) if (m := compiled.match(data, start))), None)
                def listed(m):
                    if m is None:
                        return "{}"
                    return "{" + ", ".join(f"{a}, {b}" for a, b in spans(m, compiled.groups)) + "}"
                yield (f"{{{cpp_string(pattern.encode())}, {cpp_string(data)}, {flags_name}, "
                       f"{listed(forward)}, {listed(backward)}}},")


print("// Written by RegexCases.py from what Python's re finds; do not edit.")
print("#pragma once\n")
print("#include <vector>\n")
print("struct RegexCase {")
print("    const char *pattern, *text;")
print("    bool ignoreCase;")
print("    std::vector<long> forward, backward;  // start and end of each group from 0; empty: no match")
print("};\n")
print("inline const RegexCase regexCases[] = {")
for row in rows():
    print("    " + row)
print("};")
