/*
 * Registers what can be done with selected Manipulation objects, by tying a pattern of selected
 * classes to a title and a command. The small factories build those commands as closures that look
 * up the selection when they run, so nothing is bound to an object at registration. Parts are
 * optional: extraction tests for a missing one before copying, while replacement leaves all
 * checking to the worker it is given. Objects made by commands are published first and the
 * selection is updated afterwards; objects made in the editor take a separate path through a
 * callback.
 */
#include "fon/ManipulationCommands.h"

#include "analysis/manipulation/Manipulation.h"
#include "annotation/textgrid/TextTier.h"
#include "editors/ManipulationEditor.h"
#include "shell/Commands.h"
#include "shell/ObjectList.h"
#include "sys/melder/Error.h"

using namespace commands;

namespace {

// The method is captured by value because the closure runs long after this factory has returned.
CommandHandle play(Manipulation_Method method) {
    return plain([method] {
        return forEachSelected<Manipulation>(
            [method](long, Manipulation &me) { return Manipulation_play(me, method); });
    });
}

CommandHandle resynthesis(Manipulation_Method method) {
    return convertEach<Manipulation>([method](Manipulation &me) { return Manipulation_to_Sound(me, method); });
}

/// A copy of a part, under its own name.
template <class T>
CommandHandle extraction(Owned<T> Manipulation::*part, const char *className) {
    // Only the pointer to the class name is stored, so it must outlive the command; the callers
    // pass string literals.
    return plain([part, className] {
        if (!forEachSelected<Manipulation>([&](long, Manipulation &me) {
                // An absent part must be caught before the dereference below. With className
                // "PitchTier" the message reads "Manipulation does not contain a PitchTier." The
                // cast gives this return the type bool, which the other return of the lambda must
                // share.
                if (!(me.*part))
                    return static_cast<bool>(Melder_error("Manipulation does not contain a {}.", className));
                return publish(Data_copy(*(me.*part)), {});
            }))
            return false;
        // The selection is updated once, after the whole loop, and not at all when the loop
        // failed.
        return lirbo_updateSelection(), true;
    });
}

/// The selected Manipulation's part replaced by a copy of the selected object.
template <class T>
CommandHandle replacement(bool (*replace)(Manipulation &, const T &)) {
    // T is deduced from the worker's second parameter and decides which class is looked up in the
    // selection, so the row that offers the command must name that same class.
    return plain([replace] {
        Manipulation &me = onlySelected<Manipulation>();
        // A refusal leaves before lirbo_dataChanged, so no change is announced for a replacement
        // that did not happen.
        if (!replace(me, onlySelected<T>()))
            return false;
        lirbo_dataChanged(me);
        return true;
    });
}

/// What the editor publishes goes into the list under one name.
void publishFromEditor(Editor &, Owned<Data> object) {
    // A result of 0 means that the object could not be listed. This callback returns nothing, so
    // the failure cannot be passed on and the message is flushed here.
    if (lirbo_newObject(std::move(object), "fromManipulationEditor") == 0) {
        Melder_flushError();
        return;
    }
    lirbo_updateSelection();
}

}  // namespace

void lirbo_Manipulation_addActions() {
    // The number beside a class is how many must be selected: 1 for exactly one, 0 for any number.
    // Commands that use onlySelected or front() belong in rows with 1.
    const ActionRows manipulations{{&classManipulation, 0}}, one{{&classManipulation, 1}};
    manipulations.add("Manipulation help", 0, helpPage("Manipulation"));
    one.add("Edit", 0, plain([] {
                // The position is kept, not just the object, because the name in the title and the
                // installation of the editor both need it.
                const long position = selected<Manipulation>().front();
                Editor *editor = ManipulationEditor_create(Commands_dialogParent(), lirbo_object(position).fullName,
                                                           &objectAt<Manipulation>(position));
                if (!lirbo_installEditor(editor, position))
                    return false;
                // after the shell's callbacks: what the editor publishes gets a name of its own
                Editor_setPublishCallback(editor, publishFromEditor);
                return true;
            }));
    manipulations.add("Play (PSOLA)", 0, play(Manipulation_Method::overlapAdd));
    manipulations.add("Play (LPC)", 0, play(Manipulation_Method::lpcPitch));
    manipulations.add("Get resynthesis (PSOLA)", 0, resynthesis(Manipulation_Method::overlapAdd));
    manipulations.add("Get resynthesis (LPC)", 0, resynthesis(Manipulation_Method::lpcPitch));
    manipulations.add("Extract original sound", 0, extraction(&Manipulation::sound, "Sound"));
    manipulations.add("Extract pulses", 0, extraction(&Manipulation::pulses, "PointProcess"));
    manipulations.add("Extract pitch tier", 0, extraction(&Manipulation::pitch, "PitchTier"));
    manipulations.add("Extract duration tier", 0, extraction(&Manipulation::duration, "DurationTier"));
    manipulations.add("Replace pitch tier?", 0, helpPage("Manipulation: Replace pitch tier"));
    manipulations.add("Replace duration tier?", 0, helpPage("Manipulation: Replace duration tier"));
    one.add("Write to text file without Sound...", 0,
            writeFile<Manipulation>("Text file without Sound", "", Manipulation_writeToTextFileWithoutSound));
    one.add("Write to binary file without Sound...", 0,
            writeFile<Manipulation>("Binary file without Sound", "", Manipulation_writeToBinaryFileWithoutSound));

    // With exactly one object of each class selected, both onlySelected calls in the replacement
    // have a single possible answer. The same holds for the three rows that follow.
    ActionRows{{&classManipulation, 1}, {&classSound, 1}}.add("Replace original sound", 0,
                                                              replacement(Manipulation_replaceOriginalSound));
    ActionRows{{&classManipulation, 1}, {&classPointProcess, 1}}.add("Replace pulses", 0,
                                                                     replacement(Manipulation_replacePulses));
    ActionRows{{&classManipulation, 1}, {&classPitchTier, 1}}.add("Replace pitch tier", 0,
                                                                  replacement(Manipulation_replacePitchTier));
    ActionRows{{&classManipulation, 1}, {&classDurationTier, 1}}.add("Replace duration tier", 0,
                                                                     replacement(Manipulation_replaceDurationTier));
    ActionRows{{&classManipulation, 1}, {&classTextTier, 1}}.add(
        "To Manipulation", 0, plain([] {
            // The position is needed twice: for the object itself and for its name in the list,
            // which the new Manipulation takes over.
            const long manipulation = selected<Manipulation>().front();
            if (!publish(Manipulation_AnyTier_to_Manipulation(objectAt<Manipulation>(manipulation),
                                                              onlySelected<TextTier>()),
                         lirbo_getObjectName(manipulation)))
                return false;
            return lirbo_updateSelection(), true;
        }));
}
