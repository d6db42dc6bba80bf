#pragma once

#include <QLabel>

namespace vexlo {

// A label that sizes itself to its caption.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    QString caption() const { return text(); }

protected:
    void changeEvent(QEvent* event) override;
};

} // namespace vexlo
