#pragma once
// The about box: name, version and disclaimer, centred one under the other,
// and a Close button.

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;

namespace okv {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    int showModal();
    // Centres the items on the window's current width.
    void layOut();

    const std::vector<QWidget*>& items() const { return items_; }
    QPushButton* closeButton() const { return close_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::vector<QWidget*> items_;
    QPushButton* close_;
};

} // namespace okv
