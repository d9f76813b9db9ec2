#include "compressaopdf.h"

#include <zlib.h>

namespace {

thread_local int t_rapidas = 0;

} // namespace

namespace tavra {

CompressaoRapida::CompressaoRapida()
{
    ++t_rapidas;
}

CompressaoRapida::~CompressaoRapida()
{
    --t_rapidas;
}

} // namespace tavra

// zlib's own deflateInit() (a macro for this function) is deflateInit2_() with the window and memory of zlib's
// defaults. The program defines it so that the PDF writer's call, made through the dynamic linker, comes here
// first; the level is the only thing that may change, and only inside a CompressaoRapida.
extern "C" int deflateInit_(z_streamp fluxo, int nivel, const char* versao, int tamanho)
{
    if (t_rapidas > 0 && nivel == Z_DEFAULT_COMPRESSION)
        nivel = Z_BEST_SPEED;
    return deflateInit2_(fluxo, nivel, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, versao, tamanho);
}
