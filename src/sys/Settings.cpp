/*
 * Cuts a dialog label down to the plain name that range messages quote, working on a copy of the
 * label.
 */
#include "sys/Settings.h"

namespace settings {

std::string nameOfLabel(std::string_view label) {
    std::string name(label.substr(0, label.find(':')));
    const size_t parenthesis = name.find('(');
    if (parenthesis != std::string::npos) {
        size_t end = parenthesis;
        if (end > 0 && name[end - 1] == ' ')
            end--;
        name.erase(end);
    }
    return name;
}

}  // namespace settings
