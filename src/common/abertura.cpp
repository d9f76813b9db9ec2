#include "common/abertura.h"

#include "common/teclado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace tavra {

namespace {

class SobreDono : public QObject
{
public:
    explicit SobreDono(QWidget* janela) : QObject(janela), m_janela(janela) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_janela && e->type() == QEvent::Show && !e->spontaneous())
            centraliza();
        return false;
    }

private:
    QWidget* m_janela;

    void centraliza()
    {
        QWidget* dono = QApplication::activeWindow();
        if (!dono || dono == m_janela || !dono->isVisible()) {
            CentralizaForm(m_janela);
            return;
        }
        const QSize tam = m_janela->frameGeometry().size();
        QPoint canto = dono->frameGeometry().center() - QPoint(tam.width() / 2, tam.height() / 2);
        if (QScreen* tela = dono->screen()) {
            const QRect area = tela->availableGeometry();
            canto.setX(qBound(area.left(), canto.x(), qMax(area.left(), area.right() - tam.width())));
            canto.setY(qBound(area.top(), canto.y(), qMax(area.top(), area.bottom() - tam.height())));
        }
        m_janela->move(canto);
    }
};

class ListaNaAbertura : public QObject
{
public:
    explicit ListaNaAbertura(QComboBox* combo) : QObject(combo), m_combo(combo) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_combo->window() && e->type() == QEvent::Show && !e->spontaneous())
            m_recemAberta = true;
        else if (o == m_combo && e->type() == QEvent::FocusIn && m_recemAberta) {
            m_recemAberta = false;
            QPointer<QComboBox> combo = m_combo;
            QTimer::singleShot(0, m_combo, [combo] {
                if (combo && combo->hasFocus() && !combo->view()->isVisible())
                    combo->showPopup();
            });
        }
        return false;
    }

private:
    QComboBox* m_combo;
    bool m_recemAberta = false;
};

} // namespace

void CentralizaSobreDono(QWidget* janela)
{
    janela->installEventFilter(new SobreDono(janela));
}

void AbreListaNaAbertura(QComboBox* combo)
{
    auto* filtro = new ListaNaAbertura(combo);
    combo->window()->installEventFilter(filtro);
    combo->installEventFilter(filtro);
}

} // namespace tavra
