#include "testkit/ambiente.h"

#include "app/programa.h"
#include "common/banco.h"
#include "common/impressao/modelo.h"
#include "common/impressao/modelosinstalados.h"
#include "common/impressao/renderizador.h"
#include "testkit/impressoracomdriver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace tavra;

// A new store's data folder gets the report templates at the program's first start, where the store
// may adjust them; a later start keeps the adjusted ones.
class TestePastaDados : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modelosNaPrimeiraPartida();
    void modeloNaoAjustadoSegueOPrograma();
    void folhaAjustadaGanhaAMarcaDeEtiquetas();
};

void TestePastaDados::modelosNaPrimeiraPartida()
{
    teste::Ambiente amb;
    const QString grade = QDir(amb.pasta()).filePath(QStringLiteral("templates/GRADE.json"));
    QVERIFY(!QFile::exists(grade));
    shell::preparaPastaDados();
    QVERIFY(QFile::exists(grade));
    QVERIFY(QFile::exists(QDir(amb.pasta()).filePath(QStringLiteral("templates/R1.json"))));

    QFile f(grade);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{ \"ajustado\": true }");
    f.close();
    shell::preparaPastaDados();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("{ \"ajustado\": true }"));
}

namespace {

QByteArray le(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escreve(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

} // namespace

// A template the program copied and nobody adjusted follows the program's newer version, whether it was
// copied by a version that kept the register of copies or by an older one; an adjusted one stays.
void TestePastaDados::modeloNaoAjustadoSegueOPrograma()
{
    teste::Ambiente amb;
    const QDir modelos(QDir(amb.pasta()).filePath(QStringLiteral("templates")));
    QVERIFY(QDir().mkpath(modelos.path()));
    // Copied by an older version of the program, before the register existed.
    escreve(modelos.filePath(QStringLiteral("INDI.json")), le(QStringLiteral(TESTE_MODELOS "/INDI-anterior.json")));
    escreve(modelos.filePath(QStringLiteral("R1.json")), "{ \"ajustado\": true }");
    QVERIFY(ModelosInstalados::instalaModelos());
    QCOMPARE(le(modelos.filePath(QStringLiteral("INDI.json"))), le(QStringLiteral(":/templates/INDI.json")));
    QCOMPARE(le(modelos.filePath(QStringLiteral("R1.json"))), QByteArray("{ \"ajustado\": true }"));

    // Copied with the register: a copy still as registered is replaced, an adjusted one is kept.
    const QString e1 = modelos.filePath(QStringLiteral("E1.json"));
    const QByteArray antigo = "{ \"versao\": \"anterior\" }";
    escreve(e1, antigo);
    QByteArray registro = le(modelos.filePath(QStringLiteral(".modelos-instalados")));
    registro.replace(
        QCryptographicHash::hash(le(QStringLiteral(":/templates/E1.json")), QCryptographicHash::Sha256).toHex(),
        QCryptographicHash::hash(antigo, QCryptographicHash::Sha256).toHex());
    escreve(modelos.filePath(QStringLiteral(".modelos-instalados")), registro);
    QVERIFY(ModelosInstalados::instalaModelos());
    QCOMPARE(le(e1), le(QStringLiteral(":/templates/E1.json")));
    escreve(e1, "{ \"ajustado\": 2 }");
    QVERIFY(ModelosInstalados::instalaModelos());
    QCOMPARE(le(e1), QByteArray("{ \"ajustado\": 2 }"));
}

// A label sheet the store adjusted under a version that did not yet mark label sheets (BARRA2's left margin
// moved from 4,7 to 5 mm) keeps the store's adjustment and gains the mark, the rest of the file as it was: it
// prints at its own size, its labels on their stickers, not fitted to the printer like a list. A copy that says
// it is no label sheet is left as the store wrote it.
void TestePastaDados::folhaAjustadaGanhaAMarcaDeEtiquetas()
{
    teste::Ambiente amb;
    const QDir modelos(QDir(amb.pasta()).filePath(QStringLiteral("templates")));
    QVERIFY(QDir().mkpath(modelos.path()));
    QByteArray ajustado = le(QStringLiteral(":/templates/BARRA2.json"));
    const QByteArray marca = ", \"etiquetas\": true";
    QVERIFY(ajustado.contains(marca) && ajustado.contains("[4.7, 21.5"));
    ajustado.replace(marca, "").replace("[4.7, 21.5", "[5.0, 21.5");
    const QString barra2 = modelos.filePath(QStringLiteral("BARRA2.json"));
    escreve(barra2, ajustado);
    const QByteArray naoEtiquetas =
        QByteArray(ajustado).replace("\"pagina\": {", "\"pagina\": {\"etiquetas\": false, ");
    const QString barra3 = modelos.filePath(QStringLiteral("BARRA3.json"));
    escreve(barra3, naoEtiquetas);

    QVERIFY(ModelosInstalados::instalaModelos());
    QCOMPARE(le(barra2), QByteArray(ajustado).replace("\"pagina\": {", "\"pagina\": { \"etiquetas\": true,"));
    QCOMPARE(le(barra3), naoEtiquetas);
    QString erro;
    const std::optional<Modelo> modelo =
        Modelo::leArquivo(ModelosInstalados::caminhoModelo(QStringLiteral("BARRA2")), &erro);
    QVERIFY2(modelo, qPrintable(erro));
    QVERIFY(modelo->folhaEtiquetas);
    QCOMPARE(modelo->margens.left(), 5.0);
    teste::ImpressoraComDriver impressora(QMarginsF(6.35, 12.7, 6.35, 12.7));
    impressora.setFullPage(true);
    const Renderizador::PaginaNoPapel pagina = Renderizador::preparaPagina(&impressora, *modelo);
    QVERIFY(!pagina.ajustada);
    QVERIFY(pagina.transformacao.type() <= QTransform::TxTranslate);

    // Installed again, nothing changes.
    QVERIFY(ModelosInstalados::instalaModelos());
    QVERIFY(le(barra2).count("etiquetas") == 1);
}

QTEST_MAIN(TestePastaDados)
#include "tst_pastadados.moc"
