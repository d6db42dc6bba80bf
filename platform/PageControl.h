#pragma once

#include <QTabBar>
#include <QWidget>

namespace vexlo {

// Tab sheets under a row of tabs, as a Windows page control: every sheet has the client area of the
// control less a 4 pixel border and the tab row. changed() tells of a change of tab that the user
// made (click, arrow keys, Ctrl+Tab); a sheet brought to the front by the program tells nothing.
class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    QWidget* addSheet(const QString& caption);
    int count() const { return tabs_->count(); }
    QWidget* sheet(int index) const { return sheets_.value(index); }
    int indexOf(const QWidget* sheet) const { return int(sheets_.indexOf(const_cast<QWidget*>(sheet))); }
    QTabBar* tabBar() const { return tabs_; }

    int activePageIndex() const { return tabs_->currentIndex(); }
    QWidget* activePage() const { return sheet(activePageIndex()); }
    // Brings a sheet to the front without a change notification.
    void setActivePage(int index);

    static constexpr int Border = 4;
    static constexpr int TabRowHeight = 20;

signals:
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showActiveSheet();
    QRect sheetRect() const;

    QTabBar* tabs_;
    QList<QWidget*> sheets_;
    bool programChange_ = false;
};

// Shows a control; a control on a tab sheet brings its sheet to the front, without a notification.
void showControl(QWidget* control);

} // namespace vexlo
