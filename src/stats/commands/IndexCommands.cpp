/*
 * Registers the commands of indexes, which assign a class number to each element, and of their
 * variant whose classes carry string labels. Queries go from a class number to its label, from a
 * label to its class number, and from an element to its class or label. Numbers typed by the user
 * are compared with the size of the object before its arrays or workers are reached.
 */
#include "stats/commands/IndexCommands.h"

#include "shell/Commands.h"
#include "stats/classification/Index.h"
#include "sys/melder/Error.h"

using namespace commands;

namespace {

// Serves class numbers as well as element numbers; the caller supplies the matching maximum. The
// maximum itself is accepted: with 3 elements, 3 passes and 4 leaves a message. There is no lower
// test, as the callers take the number from a natural-number field.
[[nodiscard]] bool checkElementIndex(long index, long maximum) {
    if (index > maximum)
        return Melder_error("Element index must be less than or equal {}.", maximum);
    return true;
}

/// The commands that every kind of Index shares, for the class `klas`.
void lirbo_Index_addCommonActions(const ClassRecord &klas) {
    const ActionRows one{{&klas, 1}};
    one.add("Get number of classes", 0, query<Index>([](const Index &me) { return me.numberOfClasses(); }));
    one.add("To Permutation...", 0,
            convertEach<Index>(dialog("Index: To Permutation", help("Index: To Permutation..."),
                                      boolean("Permute within classes", true)),
                               Index_to_Permutation));
    // The pattern derives the name of the result from that of the source, so "x" gives "x_part".
    one.add("Extract part...", 0,
            convertEach<Index>(dialog("Index: Extract part", help("Index: Extract part..."), integer("left Range", "0"),
                                      integer("right Range", "0")),
                               Index_extractPart, "%s_part"));
}

}  // namespace

void lirbo_Index_addActions() {
    const ActionRows strings{{&classStringsIndex, 1}}, index{{&classIndex, 1}};
    lirbo_Index_addCommonActions(classStringsIndex);
    ActionRows{{&classIndex, 0}}.add("Index help", 0, helpPage("Index"));
    strings.add("Get class label...", 0,
                query<StringsIndex>(dialog("StringsIndex: Get class label", help("StringsIndex: Get class label..."),
                                           natural("Class index", "1")),
                                    [](const StringsIndex &me, long klas) -> std::optional<std::string> {
                                        // The check has already left its message, so the empty
                                        // optional just ends the query as failed.
                                        if (!checkElementIndex(klas, me.numberOfClasses()))
                                            return std::nullopt;
                                        return StringsIndex_getClassLabel(me, klas);
                                    }));
    strings.add("Get class index...", 0,
                query<StringsIndex>(dialog("StringsIndex: Get class index", help("StringsIndex: Get class index..."),
                                           word("Class label", "label")),
                                    [](const StringsIndex &me, const std::string &label) {
                                        return StringsIndex_getClassIndex(me, label);
                                    }));
    strings.add("Get label...", 0,
                query<StringsIndex>(dialog("StringsIndex: Get label", help("StringsIndex: Get label..."),
                                           natural("Element index", "1")),
                                    [](const StringsIndex &me, long element) -> std::optional<std::string> {
                                        if (!checkElementIndex(element, me.numberOfElements))
                                            return std::nullopt;
                                        // Two lookups: the element gives its class number, and
                                        // that number gives the label. If the classes of three
                                        // elements are 2, 1, 2, element 3 answers with the label
                                        // of class 2.
                                        return StringsIndex_getClassLabel(me, me.classOfElement[element]);
                                    }));
    // Answers with the bare class number, so it needs no labels and is registered for the plain
    // index class.
    index.add("Get index...", 0,
              query<Index>(dialog("Index: Get index", help("Index: Get index..."), natural("Element index", "1")),
                           [](const Index &me, long element) -> std::optional<long> {
                               if (!checkElementIndex(element, me.numberOfElements))
                                   return std::nullopt;
                               return me.classOfElement[element];
                           }));
    // Takes no dialog, so the worker is passed directly.
    strings.add("To Strings", 0, convertEach<StringsIndex>(StringsIndex_to_Strings));
}
