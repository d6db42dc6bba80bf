#pragma once

#include "platform/Services.h"

#include <QStringList>
#include <deque>
#include <optional>

// Answers the window's dialogs from queues and records what was shown.
class FakeServices : public vexlo::Services {
public:
    struct Box {
        QString text;
        QString caption;
        int group = -1;       // a notice's group, -1 for a plain box
        bool closed = false;  // closed by its group rather than by the user
    };
    std::vector<Box> boxes;
    QStringList questions;
    QStringList errors;
    QStringList links;
    int fileChoices = 0;

    std::deque<bool> answers;                 // Yes/No answers, Yes when empty
    std::deque<std::optional<QString>> files; // chosen files; nullopt is a cancelled dialog
    std::function<void()> whileBoxOpen;       // runs while a message box is "open"
    std::function<void()> whileAsking;        // runs while the question is "open"

    void messageBox(const QString& text, const QString& caption) override
    {
        boxes.push_back({text, caption});
        if (whileBoxOpen)
            whileBoxOpen();
    }
    void notice(const QString& text, const QString& caption, int group) override
    {
        boxes.push_back({text, caption, group});
        if (whileBoxOpen)
            whileBoxOpen();
    }
    void closeNotices(int group) override
    {
        for (Box& box : boxes)
            if (box.group == group)
                box.closed = true;
    }
    std::deque<std::optional<QString>> texts;  // answers to askText; nullopt is a cancel
    QStringList textQuestions;
    std::optional<QString> askText(const QString& caption, const QString& label) override
    {
        textQuestions << caption + QStringLiteral(": ") + label;
        if (texts.empty())
            return std::nullopt;
        const std::optional<QString> answer = texts.front();
        texts.pop_front();
        return answer;
    }
    bool askYesNo(const QString& text) override
    {
        questions << text;
        if (whileAsking)
            whileAsking();
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool executeOpenDialog(vexlo::OpenDialog& dialog) override
    {
        ++fileChoices;
        if (files.empty())
            return false;
        const std::optional<QString> file = files.front();
        files.pop_front();
        if (!file)
            return false;
        dialog.FileName = *file;
        return true;
    }
    std::deque<std::optional<vexlo::SaveChoice>> saves; // where to save; nullopt is a cancelled dialog
    QStringList suggestedNames;
    bool executeSaveDialog(vexlo::SaveChoice& choice) override
    {
        suggestedNames << choice.FileName;
        if (saves.empty() || !saves.front()) {
            if (!saves.empty())
                saves.pop_front();
            return false;
        }
        choice = *saves.front();
        saves.pop_front();
        return true;
    }
    std::function<bool(QPrinter&)> print;     // sets up the printer as the dialog would; none: cancelled
    bool executePrintDialog(QPrinter& printer) override { return print && print(printer); }
    bool linksTaken = true;                   // whether the desktop takes the links handed over
    bool openLink(const QString& link) override
    {
        links << link;
        return linksTaken;
    }
    void showError(const QString& text) override { errors << text; }
};

// Installs a fake on a window and keeps a pointer to it.
template <class Window> FakeServices* installFake(Window& window)
{
    auto fake = std::make_unique<FakeServices>();
    FakeServices* raw = fake.get();
    window.setServices(std::move(fake));
    return raw;
}
