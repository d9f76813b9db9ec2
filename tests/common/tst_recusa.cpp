// The answer to a save or a delete that did not happen is worded the same way on every screen: a change or a
// delete made meanwhile elsewhere, the screen's own words for a taken number, no code left or a record gone,
// and otherwise "Operação não realizada.", shown as a failure where the screen shows one so.

#include "common/mensagem.h"
#include "common/textospadrao.h"
#include "testkit/ambiente.h"

#include <QTest>

using namespace tavra;

Q_DECLARE_METATYPE(tavra::Resultado)
Q_DECLARE_METATYPE(tavra::Textos::Ato)
Q_DECLARE_METATYPE(tavra::Mensagem::Tipo)

namespace {
const QString Ocupado = QStringLiteral("Este número já é de outro registro. Operação não realizada.");
const QString SemCodigo = QStringLiteral("Todos os códigos já estão em uso. Operação não realizada.");
const QString Sumiu = QStringLiteral("Este item já foi devolvido.");
} // namespace

class TstRecusa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row: what the rules answered, saving or deleting, whether the screen has its own words (and keeps
    // its settings in one row), whether it shows the plain refusal as a failure, and the message shown.
    void mensagem_data()
    {
        QTest::addColumn<Resultado>("resultado");
        QTest::addColumn<Textos::Ato>("ato");
        QTest::addColumn<bool>("proprias");
        QTest::addColumn<bool>("umaLinha");
        QTest::addColumn<bool>("comoErro");
        QTest::addColumn<Mensagem::Tipo>("tipo");
        QTest::addColumn<QString>("texto");
        const auto G = Textos::Ato::Gravar;
        const auto E = Textos::Ato::Excluir;
        const auto A = Mensagem::Tipo::Aviso;
        const auto X = Mensagem::Tipo::Erro;
        const QString nao = QStringLiteral("Operação não realizada.");
        const QString alterado = QStringLiteral("Este registro foi alterado em outra tela ou terminal desde que foi "
                                                "carregado. Carregue-o novamente antes de gravar.");
        const QString alteradoExcluir = QStringLiteral("Este registro foi alterado em outra tela ou terminal desde "
                                                       "que foi carregado. Carregue-o novamente antes de excluir.");
        const QString excluido = QStringLiteral(
            "Este registro foi excluído em outra tela ou terminal desde que foi carregado. Nada foi alterado.");

        // clang-format off
        QTest::newRow("alterado, ao gravar")            << Resultado::AlteradoEmOutraTela << G << false << false << true  << A << alterado;
        QTest::newRow("alterado, ao excluir")           << Resultado::AlteradoEmOutraTela << E << true  << false << true  << A << alteradoExcluir;
        QTest::newRow("excluído")                       << Resultado::ExcluidoEmOutraTela << G << true  << false << true  << A << excluido;
        QTest::newRow("excluído, de uma linha só")      << Resultado::ExcluidoEmOutraTela << G << false << true  << false << A << alterado;
        QTest::newRow("ocupado, com palavras próprias") << Resultado::Ocupado             << G << true  << false << true  << A << Ocupado;
        QTest::newRow("ocupado, sem elas")              << Resultado::Ocupado             << G << false << false << true  << X << nao;
        QTest::newRow("sem código, próprias")           << Resultado::SemChaveLivre       << G << true  << false << true  << A << SemCodigo;
        QTest::newRow("sem código, sem elas")           << Resultado::SemChaveLivre       << G << false << false << false << A << nao;
        QTest::newRow("não encontrado, próprias")       << Resultado::NaoEncontrado       << E << true  << false << true  << A << Sumiu;
        QTest::newRow("não encontrado, sem elas")       << Resultado::NaoEncontrado       << E << false << false << false << A << nao;
        QTest::newRow("recusado")                       << Resultado::Recusado            << G << true  << false << false << A << nao;
        QTest::newRow("falhou, como aviso")             << Resultado::Falhou              << G << true  << true  << false << A << nao;
        QTest::newRow("falhou, como erro")              << Resultado::Falhou              << E << true  << true  << true  << X << nao;
        // clang-format on
    }
    void mensagem()
    {
        QFETCH(Resultado, resultado);
        QFETCH(Textos::Ato, ato);
        QFETCH(bool, proprias);
        QFETCH(bool, umaLinha);
        QFETCH(bool, comoErro);
        QFETCH(Mensagem::Tipo, tipo);
        QFETCH(QString, texto);
        Textos::Proprias p;
        if (proprias)
            p = {.ocupado = Ocupado, .semChaveLivre = SemCodigo, .naoEncontrado = Sumiu};
        p.umaLinha = umaLinha;

        QCOMPARE(Textos::recusa(resultado, ato, p), texto);
        teste::Ambiente amb;
        Mensagem::recusa(resultado, ato, p, comoErro ? Mensagem::Falha::ComoErro : Mensagem::Falha::ComoAviso);
        QCOMPARE(amb.pedidos().size(), 1);
        QCOMPARE(amb.pedidos().first().tipo, tipo);
        QCOMPARE(amb.pedidos().first().texto, texto);
    }
};

QTEST_MAIN(TstRecusa)
#include "tst_recusa.moc"
