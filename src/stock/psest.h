#pragma once

#include <QDialog>

namespace tavra {

// The stock of one reference size by size, filled and shown by the counter sale's stock look-up.
class PSEST : public QDialog
{
    Q_OBJECT
public:
    explicit PSEST(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace tavra
