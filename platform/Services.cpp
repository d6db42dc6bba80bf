#include "platform/Services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QInputDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QUrl>

namespace vexlo {

QString applicationTitle()
{
    return QStringLiteral("Vexlo_resultat");
}

void QtServices::messageBox(const QString& text, const QString& caption)
{
    showBox(text, caption, -1);
}

void QtServices::notice(const QString& text, const QString& caption, int group)
{
    showBox(text, caption, group);
}

void QtServices::closeNotices(int group)
{
    std::vector<QPointer<QMessageBox>> closing;
    for (const OpenBox& open : boxes_)
        if (open.group == group && group >= 0)
            closing.push_back(open.box);
    for (const QPointer<QMessageBox>& box : closing)
        if (box)
            box->done(QMessageBox::Ok);
}

void QtServices::showBox(const QString& text, const QString& caption, int group)
{
    // Owned by the main window, so it stands above it and centred on it, but not modal: the main
    // window takes input while the box is open; the handler still waits for the box.
    // One box of a kind: a box under the same caption that is still open gives way to this one.
    for (const OpenBox& open : boxes_)
        if (open.box && open.box->windowTitle() == caption)
            open.box->done(QMessageBox::Ok);
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, caption,
                                                QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                                                QMessageBox::Ok, window_);
    box->setWindowModality(Qt::NonModal);
    // As in a Windows message box, the text can be copied (a link that could not be opened).
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    QEventLoop loop;
    QObject::connect(box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit); // with the window
    boxes_.push_back({box, group});
    box->show();
    loop.exec();
    std::erase_if(boxes_, [&](const OpenBox& open) { return !open.box || open.box == box; });
    delete box.data();
}

std::optional<QString> QtServices::askText(const QString& caption, const QString& label)
{
    QInputDialog dialog(window_);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Avbryt"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

bool QtServices::askYesNo(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bekräfta"),
                    QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::Yes | QMessageBox::No, window_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nej"));
    return box.exec() == QMessageBox::Yes;
}

QStringList QtServices::qtFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters;
}

QSettings programSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vexlo"), applicationTitle());
}

namespace {

// The one setting the program keeps: the folder the last file was opened from.
const QString LastFolderKey = QStringLiteral("OpenDialog/lastFolder");

// Qt's own dialog rather than the desktop's, which speaks the desktop's language; the texts its
// Swedish catalogue leaves in English, or words differently, are set here. It starts in the folder
// the last file was opened from, while that folder is there.
void prepareFileDialog(QFileDialog& fileDialog, const QString& lookIn, const QString& accept)
{
    fileDialog.setOption(QFileDialog::DontUseNativeDialog);
    fileDialog.setLabelText(QFileDialog::LookIn, lookIn);
    fileDialog.setLabelText(QFileDialog::FileName, QStringLiteral("Filnamn:"));
    fileDialog.setLabelText(QFileDialog::FileType, QStringLiteral("Filformat:"));
    fileDialog.setLabelText(QFileDialog::Accept, accept);
    fileDialog.setLabelText(QFileDialog::Reject, QStringLiteral("Avbryt"));
    const QString lastFolder = programSettings().value(LastFolderKey).toString();
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        fileDialog.setDirectory(lastFolder);
}

} // namespace

// Long enough for the dialog to be painted first.
constexpr int QuestionIconsAfterMs = 150;

namespace {

// The open dialog, kept between opens without its window while it is closed: the window's image
// (a megabyte of memory shared with the display) goes with it and is made again as it opens.
class KeptFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void releaseWindow() { destroy(); }
};

} // namespace

// The kept open dialog goes with the services, window or not; Qt's dialog saves its state then.
QtServices::~QtServices()
{
    delete openDialog_.data();
}

bool QtServices::executeOpenDialog(OpenDialog& dialog)
{
    // One dialog for the program's life: Qt's dialog writes its state to disk as it is destroyed,
    // which would delay every file the player opens.
    if (!openDialog_)
        openDialog_ = new KeptFileDialog(window_);
    QFileDialog& fileDialog = *openDialog_;
    fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name may be typed that does not exist; reading it then reports why it failed.
    fileDialog.setFileMode(QFileDialog::AnyFile);
    // The dialog's own filter first, then every file: row files are not always named *.txt.
    fileDialog.setNameFilters(qtFilters(dialog.Filter) << QStringLiteral("Alla filer (*)"));
    fileDialog.setDefaultSuffix(dialog.DefaultExt);
    prepareFileDialog(fileDialog, QStringLiteral("Leta i:"), QStringLiteral("Öppna"));
    // No name left from the last time (selectFile ignores an empty one).
    if (auto* name = fileDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->clear();
    // The numbering question's icons are looked for in the desktop's icon themes, through every
    // folder of each, which takes tens of milliseconds: that is done once, while the player
    // chooses the file, rather than between the choice and the question. (The program's style
    // keeps the icons it found.)
    if (!questionIconsLooked_) {
        questionIconsLooked_ = true;
        QTimer::singleShot(QuestionIconsAfterMs, &fileDialog, [&fileDialog] {
            const QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No, &fileDialog);
        });
    }
    const bool accepted = fileDialog.exec() == QDialog::Accepted;
    static_cast<KeptFileDialog&>(fileDialog).releaseWindow();
    if (!accepted || fileDialog.selectedFiles().isEmpty())
        return false;
    dialog.FileName = fileDialog.selectedFiles().constFirst();
    const QFileInfo chosen(dialog.FileName);
    // Written only when it changes: each write reaches the disk before the file is read.
    if (chosen.absoluteDir().exists()) {
        QSettings settings = programSettings();
        if (settings.value(LastFolderKey).toString() != chosen.absolutePath())
            settings.setValue(LastFolderKey, chosen.absolutePath());
    }
    return true;
}

// The save dialog speaks Swedish as the open dialog does; the encoding is chosen as its file type.
bool QtServices::executeSaveDialog(SaveChoice& choice)
{
    static const QString Utf8Filter = QStringLiteral("Text, UTF-8 (*.txt)");
    static const QString WindowsFilter = QStringLiteral("Text för Windows-program, Windows-1252 med CR LF (*.txt)");
    QFileDialog fileDialog(window_, QStringLiteral("Spara rapport"));
    fileDialog.setAcceptMode(QFileDialog::AcceptSave);
    fileDialog.setFileMode(QFileDialog::AnyFile);
    fileDialog.setNameFilters({Utf8Filter, WindowsFilter});
    fileDialog.setDefaultSuffix(QStringLiteral("txt"));
    prepareFileDialog(fileDialog, QStringLiteral("Spara i:"), QStringLiteral("Spara"));
    fileDialog.selectFile(choice.FileName);
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty())
        return false;
    choice.FileName = fileDialog.selectedFiles().constFirst();
    choice.Encoding = fileDialog.selectedNameFilter() == WindowsFilter ? TextEncoding::Windows1252 : TextEncoding::Utf8;
    return true;
}

bool QtServices::executePrintDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, window_);
    dialog.setWindowTitle(QStringLiteral("Skriv ut"));
    return dialog.exec() == QDialog::Accepted;
}

bool QtServices::openLink(const QString& link)
{
    // Qt says in English on standard error when it finds no program for the link; the player is
    // told in Swedish by the window instead.
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const bool handedOver = QDesktopServices::openUrl(QUrl(link));
    qInstallMessageHandler(before);
    return handedOver;
}

void QtServices::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, window_);
    box.exec();
}

} // namespace vexlo
