// The memo's context menu: its editing entries, and the window's own commands shown with them.
#include "platform/Memo.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>

#include <memory>

namespace vexlo {

// Builds a new menu on each call, so the enabled states are those of the moment it opens. Commands
// marked first come on top, then the editing entries, then the remaining commands. The caller owns
// the result, besides any parent it names.
QMenu* Memo::createContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const auto addCommand = [&](const MenuCommand& command) {
        QAction* action = menu->addAction(command.text);
        action->setShortcut(command.options.keys);
        action->setShortcutContext(Qt::WidgetShortcut);  // the memo's own shortcut runs it
        // A command without an enabled test is always available.
        action->setEnabled(!command.options.enabled || command.options.enabled());
        connect(action, &QAction::triggered, this, command.act);
    };
    bool firstAdded = false;
    for (const MenuCommand& command : menuCommands_)
        if (command.options.first) {
            addCommand(command);
            firstAdded = true;
        }
    if (firstAdded)
        menu->addSeparator();
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    // mimeData may be null, for instance when the clipboard cannot be read; Paste is then greyed
    // out.
    const bool clipboardHasText = clip && clip->hasText();
    struct Entry {
        const char* text;
        QKeySequence keys;
        void (Memo::*act)();
        bool enabled;
    };
    const Entry entries[] = {
        {"Ångra", QKeySequence::Undo, &Memo::undo, canUndo()},
        {nullptr, {}, nullptr, false},
        {"Klipp ut", QKeySequence::Cut, &Memo::cut, hasSelection()},
        {"Kopiera", QKeySequence::Copy, &Memo::copy, hasSelection()},
        {"Klistra in", QKeySequence::Paste, &Memo::paste, clipboardHasText},
        {"Ta bort", QKeySequence(Qt::Key_Delete), &Memo::deleteSelected, hasSelection()},
        {nullptr, {}, nullptr, false},
        {"Markera allt", QKeySequence::SelectAll, &Memo::selectAll, !store_.empty()},
    };
    for (const Entry& e : entries) {
        // An entry without text stands for a separator.
        if (!e.text) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(e.text));
        action->setShortcut(e.keys);
        // The memo handles these keys itself; the menu only shows them.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setEnabled(e.enabled);
        connect(action, &QAction::triggered, this, e.act);
    }
    bool separated = false;
    for (const MenuCommand& command : menuCommands_) {
        if (command.options.first)
            continue;
        // Added only once a remaining command turns up, so the menu does not end in a stray
        // separator.
        if (!separated)
            menu->addSeparator();
        separated = true;
        addCommand(command);
    }
    return menu;
}

void Memo::addMenuCommand(const QString& text, std::function<void()> act, MenuCommandOptions options)
{
    if (!options.keys.isEmpty()) {
        // The memo owns the shortcut, which works only while the memo itself has the focus. Keys
        // that event() claims, such as typed characters or Copy, do not reach it.
        auto* shortcut = new QShortcut(options.keys, this, nullptr, nullptr, Qt::WidgetShortcut);
        // The lambda takes copies of act and the enabled test, so it has to be made before both
        // are moved into menuCommands_ below. The test runs again at each press, as no menu need
        // have been opened.
        connect(shortcut, &QShortcut::activated, this, [act, enabled = options.enabled] {
            if (!enabled || enabled())
                act();
        });
    }
    menuCommands_.push_back({text, std::move(act), std::move(options)});
}

void Memo::contextMenuEvent(QContextMenuEvent* e)
{
    // exec blocks until the menu closes, and the chosen action runs within it, so the menu can be
    // deleted on return. Otherwise each one would live on as a child of the memo.
    const std::unique_ptr<QMenu> menu(createContextMenu(this));
    menu->exec(e->globalPos());
}

} // namespace vexlo
