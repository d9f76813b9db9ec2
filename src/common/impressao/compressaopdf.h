#pragma once

namespace tavra {

// Qt's PDF writer compresses every page with zlib at zlib's default level, which was about a third of the time
// of writing a thousand-page list. While one of these is alive on a thread, a compression begun there at the
// default level runs at zlib's quickest level instead: the page text of a list is plain and repetitive, the
// file comes out somewhat larger and is written much sooner. Everything else that uses zlib is left as it is.
class CompressaoRapida
{
public:
    CompressaoRapida();
    ~CompressaoRapida();
    CompressaoRapida(const CompressaoRapida&) = delete;
    CompressaoRapida& operator=(const CompressaoRapida&) = delete;
};

} // namespace tavra
