#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>

class QWidget;

namespace vexlo {

// A file-open dialog's settings and outcome, as the window's layout gives them.
class OpenDialog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QString Filter = QStringLiteral("text files|*.txt"); // description|pattern pairs
    QString DefaultExt = QStringLiteral("txt");
    QString FileName;
};

// What the window's handlers ask of the desktop. Tests answer them with a fake.
class Services {
public:
    virtual ~Services() = default;
    // A box with one OK button, no icon and no owner window: the main window stays usable.
    // Returns once the box is closed.
    virtual void messageBox(const QString& text, const QString& caption) = 0;
    // The same box, as one of a group of notices (those about one tab's rows), which closes with
    // its group.
    virtual void notice(const QString& text, const QString& caption, int group) = 0;
    // Closes every box of the group that is still open.
    virtual void closeNotices(int group) = 0;
    // A question with Yes and No (question icon, Yes the default). Escape or closing means No.
    virtual bool askYesNo(const QString& text) = 0;
    // Lets the user choose a file; true with dialog.FileName set, false when cancelled.
    virtual bool executeOpenDialog(OpenDialog& dialog) = 0;
    // Hands a link to the desktop's default mail program or browser; the outcome is not examined.
    virtual void openLink(const QString& link) = 0;
    // An error box with an error icon under the application's title.
    virtual void showError(const QString& text) = 0;
};

// The real dialogs.
class QtServices : public Services {
public:
    explicit QtServices(QWidget* window) : window_(window) {}
    void messageBox(const QString& text, const QString& caption) override;
    void notice(const QString& text, const QString& caption, int group) override;
    void closeNotices(int group) override;
    bool askYesNo(const QString& text) override;
    bool executeOpenDialog(OpenDialog& dialog) override;
    void openLink(const QString& link) override;
    void showError(const QString& text) override;

    // The Qt form of a "description|pattern|..." filter: "description (pattern)" entries.
    static QStringList qtFilters(const QString& filter);

private:
    void showBox(const QString& text, const QString& caption, int group);

    QWidget* window_;
    std::multimap<int, QPointer<QMessageBox>> notices_;  // the open notices by group
};

// The caption of the error box, and the name shown for the program.
QString applicationTitle();

} // namespace vexlo
