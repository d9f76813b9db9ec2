#pragma once

#include <QWidget>

class QProcess;

namespace tavra::shell {

// The online-support window: the supplier's support page in an embedded browser, loaded only when the
// user asks to connect, with the support hours.
class msn : public QWidget
{
    Q_OBJECT
public:
    explicit msn(QWidget* parent = nullptr);
    ~msn() override;

    // Connect: the browser program started on the support address, beside this window. One that cannot start
    // is told to the clerk (TextoNaoAbriu) and the reason written to the log.
    void conecta();
    static inline const QString TextoNaoAbriu = QStringLiteral("Não foi possível abrir a página de suporte.");
    // Said while the browser starts.
    static inline const QString TextoAguarde = QStringLiteral("Aguarde alguns segundos para conectar.");
    // The browser program belongs beside the program (tavra-navegador in the program's folder); %1 is that
    // folder.
    static inline const QString TextoSemNavegador =
        QStringLiteral("Não foi possível abrir a página de suporte.\n"
                       "O navegador do suporte (tavra-navegador) não está na pasta do programa, %1.\n"
                       "Instale o Tavra novamente.");
    // The browser program started by the last connect, while the window is open (null before).
    QProcess* navegador() const;

    // Where the browser's window goes: beside this window, on its right where the screen has room, else on its
    // left; else this window moves left as far as the browser needs on its right.
    QRect lugarDoNavegador();

private:
    void paraNavegador();
    void naoAbriu(const QString& motivo);

    // The area the browser program is placed in.
    QWidget* m_navegador;
    QProcess* m_processo = nullptr;
    // Whether the browser of the last connect put its window on the screen.
    bool m_aberto = false;
    // While the word to wait is on the screen: a browser that stops meanwhile is told once it is closed.
    bool m_aguardando = false;
    QString m_falhaAoAguardar;
};

} // namespace tavra::shell
