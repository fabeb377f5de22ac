/*
 * Offers a hint for Labels selected alone, and the conversion to a TextGrid once exactly one Label
 * and one Sound are selected. The hint tells the user how to reach that second selection.
 */
#include "fon/LabelCommands.h"

#include "annotation/label/Label.h"
#include "shell/Commands.h"
#include "sound/Sound.h"

using namespace commands;

void lirbo_Label_addActions() {
    ActionRows{{&classLabel, 0}}.add(
        "& Sound: To TextGrid?", 0,
        hint("This is an old-style Label object. To turn it into a TextGrid, select it together with a Sound of the "
             "appropriate duration, and click \"To TextGrid\"."));
}

void lirbo_Label_addMultipleClassActions() {
    ActionRows({{&classLabel, 1}, {&classSound, 1}}).add("To TextGrid", 0, plain([] {
                                                             const Sound &sound = onlySelected<Sound>();
                                                             // The Sound is passed along with the Label and also
                                                             // gives the result its name, which is empty if the
                                                             // Sound has none. A failed conversion leaves the
                                                             // selection as it was.
                                                             if (!publish(Label_Function_to_TextGrid(
                                                                              onlySelected<Label>(), sound),
                                                                          sound.name.value_or(std::string())))
                                                                 return false;
                                                             return lirbo_updateSelection(), true;
                                                         }));
}
