/*
 * Registers the commands that create, query, change and combine Permutations. Queries and changes
 * in place act on the selected object, while the derived permutations are new objects named after
 * their source. For those, the naming function receives the source's name followed by the same
 * dialog values as the conversion, so its parameters have to match the dialog too. "Multiply" is
 * the one command here that reduces a whole selection to a single result, and it handles the
 * object list itself.
 */
#include "stats/commands/PermutationCommands.h"

#include "shell/Commands.h"
#include "stats/classification/Permutation.h"
#include "stats/commands/Reports.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <string>
#include <vector>

using namespace commands;

namespace {

// Gives two integers, which the handlers receive as the first two values of the range. They are
// not natural numbers, since the default 0 has to be accepted.
Fields<Field<long>, Field<long>> rangeFields() {
    return fields(integer("left Range", "0"), integer("right Range", "0"));
}

}  // namespace

// The handler ignores the name it is given and only makes the object; it leaves the naming to the
// code that calls it.
void lirbo_Permutation_addNewCommands() {
    MenuRows("Objects", "New")
        .add("Create Permutation...", 0,
             create(dialog("Create Permutation", help("Create Permutation..."), word("Name", "p"),
                           natural("Number of elements", "10"), boolean("Identity Permutation", true)),
                    [](const std::string &, long numberOfElements, bool identity) -> Owned<Permutation> {
                        auto me = Permutation_create(numberOfElements);
                        // The order of the tests matters: a failed creation is caught before *me
                        // is used, and an identity permutation skips the shuffling. The range 0, 0
                        // is the same one that the dialogs below offer as default. A failed
                        // shuffle discards the new object on return.
                        if (!me || (!identity && !Permutation_permuteRandomly_inline(*me, 0, 0)))
                            return nullptr;
                        return me;
                    }));
}

void lirbo_Permutation_addActions() {
    const ActionRows any{{&classPermutation, 0}}, one{{&classPermutation, 1}};
    any.add("Permutation help", 0, helpPage("Permutation"));
    any.header(headers::query);
    one.add("Get number of elements", 1, query<Permutation>([](const Permutation &me) { return me.numberOfElements; }));
    // This query and "Get index..." are each other's inverse. For the permutation 3 1 2, index 1
    // gives "3 (value, at index=1)", and value 3 gives "1 (index, at value=3)".
    one.add("Get value...", 1,
            query<Permutation>(
                dialog("Permutation: Get value", help("Permutation: Get value..."), natural("Index", "1")),
                [](const Permutation &me, long index) {
                    return Melder_format("{} (value, at index={})", Permutation_getValueAtIndex(me, index), index);
                }));
    one.add("Get index...", 1,
            query<Permutation>(
                dialog("Permutation: Get index", help("Permutation: Get index..."), natural("Value", "1")),
                [](const Permutation &me, long value) {
                    return Melder_format("{} (index, at value={})", Permutation_getIndexAtValue(me, value), value);
                }));
    any.header(headers::modify);
    one.add("Sort", 1, modifyEach<Permutation>(Permutation_setDefault));
    one.add("Swap blocks...", 1,
            modifyEach<Permutation>(dialog("Permutation: Swap blocks", help("Permutation: Swap blocks..."),
                                           natural("From", "1"), natural("To", "2"), natural("Block size", "1")),
                                    Permutation_swapBlocks));
    // The labels only make the dialog read as a sentence. The values passed on are the two ends of
    // the range, the index and the flag, in that order.
    one.add(
        "Swap one from range...", 1,
        modifyEach<Permutation>(dialog("Permutation: Swap one from range", help("Permutation: Swap one from range..."),
                                       label("", "A randomly chosen element from "), rangeFields(),
                                       label("", "is swapped with the element at"), natural("Index", "1"),
                                       boolean("Forbid same", true)),
                                Permutation_swapOneFromRange));
    // From here on the source stays as it is and a new Permutation is made: "p" gives
    // "p_randomly". The naming function copies its string_view into a string first, because a view
    // cannot be joined to a literal with +.
    one.add("Permute randomly...", 0,
            convertEachNamed<Permutation>(
                dialog("Permutation: Permute randomly", help("Permutation: Permute randomly..."), rangeFields()),
                Permutation_permuteRandomly,
                [](std::string_view name, long, long) { return std::string(name) + "_randomly"; }));
    // The block size becomes part of the name, so results made with different sizes can be told
    // apart: "p" with size 12 gives "p_blocks12".
    one.add("Permute randomly (blocks)...", 0,
            convertEachNamed<Permutation>(
                dialog("Permutation: Permute blocks randomly", help("Permutation: Permute randomly (blocks)..."),
                       rangeFields(), natural("Block size", "12"), boolean("Permute within blocks", true),
                       boolean("No doublets", false)),
                Permutation_permuteBlocksRandomly, [](std::string_view name, long, long, long blockSize, bool, bool) {
                    return std::string(name) + Melder_format("_blocks{}", blockSize);
                }));
    one.add("Interleave...", 0,
            convertEachNamed<Permutation>(dialog("Permutation: Interleave", help("Permutation: Interleave..."),
                                                 rangeFields(), natural("Block size", "12"), integer("Offset", "0")),
                                          Permutation_interleave, [](std::string_view name, long, long, long, long) {
                                              return std::string(name) + "_interleave";
                                          }));
    // The step may be negative and appears in the name with its sign: "p" with step -1 gives
    // "p_rotate-1".
    one.add("Rotate...", 0,
            convertEachNamed<Permutation>(
                dialog("Permutation: Rotate", help("Permutation: Rotate..."), rangeFields(), integer("Step size", "1")),
                Permutation_rotate, [](std::string_view name, long, long, long step) {
                    return std::string(name) + Melder_format("_rotate{}", step);
                }));
    one.add("Reverse...", 0,
            convertEachNamed<Permutation>(
                dialog("Permutation: Reverse", help("Permutation: Reverse..."), rangeFields()), Permutation_reverse,
                [](std::string_view name, long, long) { return std::string(name) + "_reverse"; }));
    one.add("Invert", 0, convertEach<Permutation>(Permutation_invert, "%s_inverse"));
    // Composes all selected Permutations from left to right in list order, which matters because
    // composition is not commutative. Three objects p, q and r are combined as (p, q) first and
    // that result with r.
    any.add("Multiply", 0, plain([] {
                const std::vector<long> all = selected<Permutation>();
                // All sizes are compared with that of the first object before any work is done, so
                // a mismatch leaves the list untouched.
                for (long position : all)
                    if (objectAt<Permutation>(position).numberOfElements !=
                        objectAt<Permutation>(all.front()).numberOfElements)
                        return static_cast<bool>(Melder_error(
                            "To apply a number of permutations they all must have the same number of elements."));
                // Starting from a copy keeps the first selected object unchanged and lets a single
                // selection work as well: the loop then does not run and the copy is the result.
                Owned<Permutation> result = Data_copy(objectAt<Permutation>(all.front()));
                // A failed multiplication leaves result null, which ends the loop before it is
                // dereferenced again. Otherwise the new product replaces the old one, which is
                // freed by the assignment.
                for (size_t k = 1; k < all.size() && result; k++)
                    result = Permutations_multiply2(*result, objectAt<Permutation>(all[k]));
                // The name records how many objects were combined: four give "multiply4".
                if (!publish(std::move(result), Melder_format("multiply{}", static_cast<long>(all.size()))))
                    return false;
                return lirbo_updateSelection(), true;
            }));
}
