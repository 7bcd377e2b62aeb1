// The adapter selector of the first tab.
#pragma once

#include <QComboBox>
#include <QStringList>

namespace vardolin::gui {

// A drop-down of adapter lines. Replacing its options keeps what it shows:
// the shown line stays selected when the new list has it, and is still shown,
// though no longer offered, when it does not, until another line is picked.
class NetcardSelector : public QComboBox {
    Q_OBJECT
public:
    explicit NetcardSelector(QWidget* parent = nullptr);

    // Makes `lines` the options; emits no `activated`.
    void replaceOptions(const QStringList& lines);
    // The line the selector shows; empty while the placeholder shows.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A picked line that the options no longer hold.
    QString gone_;
};

} // namespace vardolin::gui
