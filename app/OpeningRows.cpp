// The window's rows opened: by the open button, given on the command line or dropped on the window.
#include "app/Unit1.h"

#include "app/Texts.h"

#include "platform/BusyCursor.h"
#include "platform/FileNames.h"
#include "app/RowDrop.h"
#include "rows/RowFile.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>

#include <algorithm>

using namespace vexlo;

namespace {

// The question the pool tabs ask before numbering.
const char* const NumberingQuestion =
    "Vill du numrera dina öppnade rader?\r\n"
    "Detta för att lätt hitta eventuella\r\n"
    "vinstrader och andra intressanta rader!\r\n"
    "Observera att ju fler rader desto längre tid tar det\r\n"
    "att numrera raderna!";

} // namespace

// ---- Opening rows ----

void TForm1::openRows(const GameTab& tab)
{
    if (!services_->executeOpenDialog(*OpenDialog1))
        return;
    openRowsFile(tab, OpenDialog1->FileName);
}

void TForm1::openRowsFile(const GameTab& tab, const QString& path)
{
    if (const SharedRowText rows = readRows(path))
        showRows(tab, rows, path);
}

// Read first and replace only on success: a file that cannot be read, or that the memory cannot
// hold, is told and leaves everything as it was.
SharedRowText TForm1::readRows(const QString& path)
{
    OpenedRows file;
    {
        BusyCursor busy;
        file = readRowText(corePath(path));
    }
    if (!file.ok) {
        services_->showError(fromUtf8(file.error));
        return nullptr;
    }
    return std::make_shared<const RowText>(std::move(file.rows));
}

void TForm1::showRows(const GameTab& tab, const SharedRowText& rows, const QString& path)
{
    const Game game = tab.game->game;
    Memo* rowMemo = tab.rows;
    Label* countLabel = tab.count;
    // The rows the file holds: no blank line, and no header line unless it reads as a row.
    const QString count = QString::number(rowLineCount(*rows, *tab.game));
    const std::int64_t firstNumber = tab.game->lineZeroNumber;

    if (!tab.game->asksNumbering) {
        rowMemo->setRowText(rows, firstNumber);
        countLabel->setCaption(count);
        rowsNumbered(tab) = 1;
    } else {
        // The rows and their count show while the player answers whether to number them. Should
        // the question fail, the tab goes back to what it held, so that rows and flag never part.
        int& numbered = rowsNumbered(tab);
        LineStore::Content before = rowMemo->store().content();
        const QString countBefore = countLabel->caption();
        const int numberedBefore = numbered;
        try {
            rowMemo->setRowText(rows);
            countLabel->setCaption(count);
            numbered = services_->askYesNo(QString::fromUtf8(NumberingQuestion)) ? 1 : 0;
            if (numbered)
                rowMemo->setRowText(rows, firstNumber);  // the prefixes are drawn, not copied
        } catch (...) {
            rowMemo->setContent(std::move(before));
            countLabel->setCaption(countBefore);
            numbered = numberedBefore;
            throw;
        }
    }
    openedFiles_[std::size_t(game)] = path; // names the report when it is saved or printed
    countLabel->setToolTip(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    lastGradings_[std::size_t(game)].stale = true;
    lastGradings_[std::size_t(game)].told.clear();
    // What was told of the tab's earlier rows no longer holds.
    services_->closeNotices(noticeGroup(tab));
}

// ---- A file given on the command line ----

// The file opens on the tab its content names, as if dropped there; a file that names no game opens
// on the tab shown, and the player is told so.
void TForm1::openGivenFiles(const QStringList& files)
{
    if (files.isEmpty())
        return;
    if (files.size() > 1)
        services_->messageBox(oneFileAtATimeMessage(), rowDropCaption());
    const SharedRowText rows = readRows(files.constFirst());
    if (!rows)
        return;
    const GameTab* target = tabAt(PageControl1->activePageIndex());
    if (const GameRules* named = gameNamedBy(*rows)) {
        target = &tab(named->game);
        PageControl1->setActivePage(PageControl1->indexOf(target->sheet));
        PageControl1Change();
    } else if (target) {
        services_->messageBox(fromUtf8(noGameNamedMessage(target->game->caption)), rowDropCaption());
    }
    if (target)
        showRows(*target, rows, files.constFirst());
}

void TForm1::Button1Click() { openRows(tab(Game::Stryk)); }
void TForm1::Button4Click() { openRows(tab(Game::Supertoto)); }
void TForm1::Button7Click() { openRows(tab(Game::Lotto)); }
void TForm1::Button9Click() { openRows(tab(Game::Maltips)); }

// ---- Dropping a row file ----

// The cursor shows a drop as taken for anything that names files while a tab is shown; what is
// no row file to open (several files, a folder, a web address) is then told in a message, which a
// refusing cursor could not bring, since a refused drag is never dropped.
void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    if (tabAt(PageControl1->activePageIndex()) && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

// A dropped file opens into the tab shown, as its open button does once the file is chosen. The
// work waits for the drop to end, so that the program the file came from is not held up while the
// numbering question is open.
void TForm1::dropEvent(QDropEvent* event)
{
    const GameTab* tab = tabAt(PageControl1->activePageIndex());
    if (!tab) {
        event->ignore();
        return;
    }
    const RowDrop drop = rowDropOf(*event->mimeData());
    if (drop.taken())
        event->acceptProposedAction();
    else
        event->ignore();
    QTimer::singleShot(0, this, [this, tab, drop] {
        if (!drop.taken())
            services_->messageBox(drop.refusal, rowDropCaption());
        else
            openRowsFile(*tab, drop.file);
    });
}
