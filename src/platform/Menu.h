#pragma once

// Popup menus and their entries, as the menu bars and the buttons of the windows show them. An entry's text may end
// in a tab and the text of its key, which the menu shows at the right; the menu itself reacts to no key.

#include <memory>
#include <string_view>

class PlatformMenuEntry;

class PlatformMenuListener {
public:
    virtual ~PlatformMenuListener() = default;
    /// The user chose the entry; a check entry has already changed its state.
    virtual void menuEntry_chosen() {}
};

enum class PlatformMenuEntryKind { command, check, separator, submenu };

class PlatformMenu {
public:
    PlatformMenu();
    ~PlatformMenu();
    PlatformMenu(const PlatformMenu &) = delete;
    PlatformMenu &operator=(const PlatformMenu &) = delete;

    /// A new entry at `position` (0 is the top; beyond the end appends). A submenu entry opens `submenu`.
    std::unique_ptr<PlatformMenuEntry> insert(int position, PlatformMenuEntryKind kind, std::string_view text,
                                              PlatformMenu *submenu = nullptr);
    int numberOfEntries() const;
    /// Greys the whole menu (its title in a menu bar too).
    void setEnabled(bool enabled);

    struct Native;
    Native &native() { return *native_; }

private:
    std::unique_ptr<Native> native_;
};

/// An entry leaves its menu when destroyed.
class PlatformMenuEntry {
public:
    ~PlatformMenuEntry();
    PlatformMenuEntry(const PlatformMenuEntry &) = delete;
    PlatformMenuEntry &operator=(const PlatformMenuEntry &) = delete;

    void setListener(PlatformMenuListener *listener);
    void setText(std::string_view text);
    void setEnabled(bool enabled);
    void setChecked(bool checked);
    bool isChecked() const;
    /// Chooses the entry as the user would (for the program's own keys, and for tests).
    void trigger();

    struct Native;
    explicit PlatformMenuEntry(std::unique_ptr<Native> native);

private:
    std::unique_ptr<Native> native_;
};
