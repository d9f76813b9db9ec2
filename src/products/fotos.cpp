/*
 * Builds a dialog with one image frame and, while it is built, fills that frame with the photo
 * named by the counter sale's "foto" control. mostra can be called again with any name: it cuts
 * the name down to a bare file name, finds it in the Fotos folder under Banco::pasta(), reads it
 * through ArquivosDaLoja and decodes it.
 */
#include "products/fotos.h"
#include "common/arquivosdaloja.h"

#include "common/banco.h"
#include "common/formulario.h"
#include "common/janelas.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace tavra {

fotos::fotos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fotos"));
    setWindowTitle(QStringLiteral("Foto"));
    constroiFormulario(this, {{QStringLiteral("Image1"), TipoControle::Imagem, {}, 240, 240, 5655, 4695}});
    tamanhoTwips(this, 6150, 5460);
    mostra(nomeDaVenda());
}

QString fotos::nomeDaVenda()
{
    QWidget* venda = Janelas::existente(QStringLiteral("VENDA"));
    return venda ? textoDe(controle(venda, QStringLiteral("foto"))) : QString();
}

bool fotos::mostra(const QString& nome)
{
    auto* imagem = controle<QLabel>(this, QStringLiteral("Image1"));
    // The frame is emptied first, so a failed step never leaves the previous picture showing.
    imagem->clear();
    // Only a name inside the Fotos folder: a text with folders in it names no photo.
    const QString arquivo = QFileInfo(nome).fileName();
    // For example, "sub/b.jpg" gives the file name "b.jpg", which differs from the input, so it is
    // refused; an empty name is refused too.
    if (arquivo.isEmpty() || arquivo != nome)
        return false;
    const QString caminho = QDir(QDir(Banco::pasta()).filePath(QStringLiteral("Fotos"))).filePath(arquivo);
    if (!QFileInfo(caminho).isFile())
        return false;
    const std::optional<QByteArray> bytes = ArquivosDaLoja::le(caminho);
    const QImage foto = bytes ? QImage::fromData(*bytes) : QImage();
    if (foto.isNull())
        return false;
    imagem->setPixmap(QPixmap::fromImage(foto));
    return true;
}

} // namespace tavra
