#include "platform/Menu.h"
#include "platform/QtNatives.h"

#include <QAction>

PlatformMenu::PlatformMenu() : native_(std::make_unique<Native>()) {
    native_->menu = std::make_unique<QMenu>();
}

PlatformMenu::~PlatformMenu() = default;

std::unique_ptr<PlatformMenuEntry> PlatformMenu::insert(int position, PlatformMenuEntryKind kind, std::string_view text,
                                                        PlatformMenu *submenu) {
    auto native = std::make_unique<PlatformMenuEntry::Native>();
    native->kind = kind;
    QMenu *menu = native_->menu.get();
    native->action = std::make_unique<QAction>(QString::fromUtf8(text.data(), qsizetype(text.size())));
    QAction *action = native->action.get();
    if (kind == PlatformMenuEntryKind::separator)
        action->setSeparator(true);
    if (kind == PlatformMenuEntryKind::check)
        action->setCheckable(true);
    if (kind == PlatformMenuEntryKind::submenu && submenu)
        action->setMenu(submenu->native_->menu.get());
    const auto actions = menu->actions();
    menu->insertAction(position >= 0 && position < actions.size() ? actions[position] : nullptr, action);
    PlatformMenuEntry::Native *raw = native.get();
    QObject::connect(action, &QAction::triggered, action, [raw] {
        if (raw->listener)
            raw->listener->menuEntry_chosen();
    });
    return std::make_unique<PlatformMenuEntry>(std::move(native));
}

int PlatformMenu::numberOfEntries() const {
    return int(native_->menu->actions().size());
}

void PlatformMenu::setEnabled(bool enabled) {
    native_->menu->setEnabled(enabled);
}

PlatformMenuEntry::PlatformMenuEntry(std::unique_ptr<Native> native) : native_(std::move(native)) {}
PlatformMenuEntry::~PlatformMenuEntry() = default;

void PlatformMenuEntry::setListener(PlatformMenuListener *listener) {
    native_->listener = listener;
}

void PlatformMenuEntry::setText(std::string_view text) {
    native_->action->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void PlatformMenuEntry::setEnabled(bool enabled) {
    native_->action->setEnabled(enabled);
}

void PlatformMenuEntry::setChecked(bool checked) {
    QSignalBlocker blocker(native_->action.get());
    native_->action->setChecked(checked);
}

bool PlatformMenuEntry::isChecked() const {
    return native_->action->isChecked();
}

void PlatformMenuEntry::trigger() {
    native_->action->trigger();
}
