#include "platform/Services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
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
    const auto [from, to] = notices_.equal_range(group);
    std::vector<QPointer<QMessageBox>> open;
    for (auto it = from; it != to; ++it)
        open.push_back(it->second);
    notices_.erase(from, to);
    for (const QPointer<QMessageBox>& box : open)
        if (box)
            box->done(QMessageBox::Ok);
}

void QtServices::showBox(const QString& text, const QString& caption, int group)
{
    // No owner and no modality: the main window takes input while the box is open, as with an
    // ownerless system message box; the handler still waits for the box.
    QMessageBox box(QMessageBox::NoIcon, caption, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::NonModal);
    box.setAttribute(Qt::WA_QuitOnClose, false);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    const auto registered = group >= 0 ? notices_.emplace(group, &box) : notices_.end();
    box.show();
    loop.exec();
    if (registered != notices_.end()) {
        // Still listed unless its group was closed meanwhile.
        const auto [from, to] = notices_.equal_range(group);
        for (auto it = from; it != to; ++it)
            if (it->second == &box) {
                notices_.erase(it);
                break;
            }
    }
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

bool QtServices::executeOpenDialog(OpenDialog& dialog)
{
    QFileDialog fileDialog(window_);
    fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name may be typed that does not exist; reading it then reports why it failed.
    fileDialog.setFileMode(QFileDialog::AnyFile);
    fileDialog.setNameFilters(qtFilters(dialog.Filter));
    fileDialog.setDefaultSuffix(dialog.DefaultExt);
    // Qt's own dialog rather than the desktop's, which speaks the desktop's language; the texts its
    // Swedish catalogue leaves in English, or words differently, are set here.
    fileDialog.setOption(QFileDialog::DontUseNativeDialog);
    fileDialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Leta i:"));
    fileDialog.setLabelText(QFileDialog::FileName, QStringLiteral("Filnamn:"));
    fileDialog.setLabelText(QFileDialog::FileType, QStringLiteral("Filformat:"));
    fileDialog.setLabelText(QFileDialog::Accept, QStringLiteral("Öppna"));
    fileDialog.setLabelText(QFileDialog::Reject, QStringLiteral("Avbryt"));
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty())
        return false;
    dialog.FileName = fileDialog.selectedFiles().constFirst();
    return true;
}

void QtServices::openLink(const QString& link)
{
    QDesktopServices::openUrl(QUrl(link));
}

void QtServices::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, window_);
    box.exec();
}

} // namespace vexlo
