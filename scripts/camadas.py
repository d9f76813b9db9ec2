#!/usr/bin/env python3
"""What a rules or core file may include: only headers of the rules' own include tree, by their full path.

The rules libraries and nucleo compile against an include tree of their own (regras/include in the build
folder: the headers of nucleo and of the rules files, each under its folder, "stock/movimento.h") and a
barrier where every header of Qt Widgets and Qt Print Support stops the compilation. One door is left open by
the compiler itself: `#include "x.h"` is first looked for in the folder of the file that includes it, which is
the source folder, where the window headers of the same subsystem lie beside the rules files
(`#include "entrada.h"` in src/stock/movimento.cpp finds the window header src/stock/entrada.h). So in every
source and header of nucleo and of a rules library:
  - an include between quotes that names something beside the including file names a header of the rules'
    tree (the compiler takes what lies beside first): a rules file may include its own folder's rules headers
    by their bare names, never a window or print header;
  - any other include between quotes names a header of the rules' tree by its path from src/ ("area/file.h");
  - no include names a path with ".." or from the root: "../stock/entrada.h" or <../../src/stock/entrada.h>
    would reach the sources from any folder;
  - an include is written out, between quotes or angle brackets: an include by a macro, #include_next and
    #import (which could reach anything) are refused;
  - an include between angle brackets is otherwise left to the compiler's paths, which the barrier guards.
And with --pastas, no rules library compiles with an include folder from which src/ is reached (src/ itself, a
folder under it or above it), as one would that took src/ from a library it builds on.
Comments are skipped; an escaped line break joins the lines, as the compiler does.

Run by CTest (test "camadas", through cmake/provacamadas.cmake) with the sources of every rules library as
the build lists them:
    camadas.py --fontes FILE --arvore REGRAS_INCLUDE --gerados BUILD_FOLDER --pastas FOLDERS
FILE holds one line per library: its source folder, then its sources, separated by "|" (as CMake gives them:
absolute, or relative to the folder); what the build writes under BUILD_FOLDER is not looked at. FOLDERS holds
one line per library: its name, then its include folders, separated by "|". Exit status 1 and one line per fault, file:line. --autoteste checks the
script on small planted sources.
"""

import pathlib
import re
import sys
import tempfile

DIRETIVA = re.compile(r"^[ \t]*(?:#|%:)[ \t]*(include_next|include|import)\b(.*)$")
CAMINHO = re.compile(r"^[a-z][a-z0-9_]*(?:/[A-Za-z0-9_]+)+\.h$")
EXTENSOES = {".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp", ".tpp"}


def sem_comentarios(texto):
    """The text with every comment replaced by a blank (line breaks kept) and escaped line breaks joined
    (each joined line leaves an empty one after it, so that the line numbers stay those of the file)."""
    saida = []
    i = 0
    n = len(texto)
    while i < n:
        c = texto[i]
        if c == "/" and texto.startswith("//", i):
            fim = texto.find("\n", i)
            fim = n if fim < 0 else fim
            saida.append(" ")
            i = fim
        elif c == "/" and texto.startswith("/*", i):
            fim = texto.find("*/", i + 2)
            fim = n if fim < 0 else fim + 2
            saida.append(" " + "\n" * texto.count("\n", i, fim))
            i = fim
        elif c == "R" and texto.startswith('R"', i) and (i == 0 or not (texto[i - 1].isalnum() or texto[i - 1] == "_")):
            abre = texto.find("(", i + 2)
            fim = texto.find(")" + texto[i + 2 : abre] + '"', abre) if abre >= 0 else -1
            fim = n if fim < 0 else fim + len(texto[i + 2 : abre]) + 2
            saida.append(texto[i:fim])
            i = fim
        elif c in "\"'":
            j = i + 1
            while j < n and texto[j] != c and texto[j] != "\n":
                j += 2 if texto[j] == "\\" else 1
            saida.append(texto[i : j + 1])
            i = j + 1
        else:
            saida.append(c)
            i += 1
    linhas = []
    pendentes = 0
    for linha in "".join(saida).split("\n"):
        if linhas and linhas[-1].endswith("\\"):
            linhas[-1] = linhas[-1][:-1] + linha
            pendentes += 1
            continue
        linhas.extend([""] * pendentes)
        pendentes = 0
        linhas.append(linha)
    linhas.extend([""] * pendentes)
    return linhas


def cabecalhos_das_regras(arvore):
    """The real files of the rules' tree (its entries are links to the sources)."""
    return {f.resolve() for f in arvore.rglob("*") if f.is_file()}


def faltas(arquivo, arvore, das_regras):
    """The faults of one rules or core file: (line, what)."""
    r = []
    texto = arquivo.read_text(encoding="utf-8", errors="replace")
    for numero, linha in enumerate(sem_comentarios(texto), 1):
        m = DIRETIVA.match(linha)
        if not m:
            continue
        tipo, resto = m.group(1), m.group(2).strip()
        if tipo != "include":
            r.append((numero, f"#{tipo} não entra nas regras: {resto}"))
            continue
        entre = re.fullmatch(r'<([^<>]+)>|"([^"]*)"', resto)
        if not entre:
            r.append((numero, f"inclusão que não está escrita por extenso: {resto}"))
            continue
        nome = entre.group(1) or entre.group(2) or ""
        if nome.startswith("/") or ".." in re.split(r"[/\\]", nome):
            r.append((numero, f"{resto}: um cabeçalho das regras se inclui pelo seu caminho a partir de src/"))
        elif entre.group(1):
            continue  # only the compiler's paths, which the barrier guards
        elif (arquivo.parent / nome).exists():
            if (arquivo.parent / nome).resolve() not in das_regras:
                r.append((numero, f'"{nome}" é achado ao lado do arquivo, antes dos caminhos das regras, e não é '
                                  f"cabeçalho das regras nem do núcleo (janela ou impressão?)"))
        elif not (arvore / nome).is_file():
            r.append((numero, f'"{nome}" não é cabeçalho das regras nem do núcleo (janela ou impressão?)'))
    return r


def pastas_proibidas(linhas, src):
    """The include folders of rules libraries ("library|folder|folder...") from which the sources' own tree
    is reached: src/ itself, a folder under it, or one above it. One line per fault."""
    r = []
    src = src.resolve()
    for linha in linhas:
        partes = [p for p in linha.split("|") if p]
        if not partes:
            continue
        for pasta in partes[1:]:
            real = pathlib.Path(pasta).resolve()
            if real == src or real.is_relative_to(src) or src.is_relative_to(real):
                r.append(f"{partes[0]}: compila com {pasta}, de onde alcança as janelas e a impressão")
    return r


def fontes(lista, gerados=None):
    """The files the list names, each once, but those the build writes under `gerados` (the unity batches,
    which include the sources by their full names, and moc's files)."""
    vistos = []
    for linha in pathlib.Path(lista).read_text(encoding="utf-8").splitlines():
        partes = [p for p in linha.split("|") if p]
        if not partes:
            continue
        pasta = pathlib.Path(partes[0])
        for p in partes[1:]:
            f = pathlib.Path(p)
            f = f if f.is_absolute() else pasta / f
            if gerados and f.is_relative_to(gerados):
                continue
            if f.suffix in EXTENSOES and f not in vistos:
                vistos.append(f)
    return vistos


def confere(arquivos, arvore, raiz=None):
    """Every fault of the files, as "file:line: what"."""
    r = []
    das_regras = cabecalhos_das_regras(arvore)
    for f in arquivos:
        if not f.is_file():
            r.append(f"{f}: arquivo das regras não encontrado")
            continue
        nome = f.relative_to(raiz) if raiz and f.is_relative_to(raiz) else f
        r.extend(f"{nome}:{n}: {o}" for n, o in faltas(f, arvore, das_regras))
    return r


# Planted files: (file under src/, its text, whether it passes, further files planted). Beside them: the window header
# src/stock/janela.h, the rules header src/stock/movimento.h (also in the rules' tree), the print header
# src/common/impressao/impressao.h and the core header src/common/banco.h (in the tree as common/banco.h).
PLANTADOS = [
    ("stock/movimento.cpp", '#include "stock/movimento.h"\n#include "common/banco.h"\n#include <QString>\n', True),
    ("stock/movimento.cpp", '#include "janela.h"\n', False),
    ("stock/movimento.cpp", '#include "movimento.h"\n', True),
    ("stock/movimento.cpp", '#include "stock/janela.h"\n', False),
    ("stock/movimento.cpp", '#include "../stock/janela.h"\n', False),
    ("stock/movimento.cpp", '#include "../stock/movimento.h"\n', False),
    ("stock/movimento.cpp", '#include "/dev/null"\n', False),
    ("stock/movimento.cpp", '#include <../stock/janela.h>\n', False),
    ("stock/movimento.cpp", '#include <../../src/stock/janela.h>\n', False),
    ("stock/movimento.cpp", '#include </dev/null>\n', False),
    ("stock/movimento.cpp", '  #  include /* a */ "janela.h" // b\n', False),
    ("stock/movimento.cpp", '%:include "janela.h"\n', False),
    ("stock/movimento.cpp", '#include \\\n"janela.h"\n', False),
    ("stock/movimento.cpp", '#inc\\\nlude "janela.h"\n', False),
    ("stock/movimento.cpp", '#define CABECALHO "janela.h"\n#include CABECALHO\n', False),
    ("stock/movimento.cpp", '#include_next "janela.h"\n', False),
    ("stock/movimento.cpp", '#import "janela.h"\n', False),
    ("stock/movimento.cpp", '// #include "janela.h"\n/* #include "janela.h"\n*/\n#include "stock/movimento.h"\n', True),
    ("stock/movimento.cpp", 'const char* s = "/* #include \\"x\\" */";\n#include "janela.h"\n', False),
    ("stock/movimento.h", '#pragma once\n#include "janela.h"\n', False),
    ("common/banco.cpp", '#include "impressao/impressao.h"\n', False),
    ("common/banco.cpp", '#include "banco.h"\n', True),
    ("common/banco.cpp", '#include "common/banco.h"\n', True),
    # Something of the rules' name planted beside the file is what the compiler would take.
    ("stock/movimento.cpp", '#include "stock/movimento.h"\n', False, "stock/stock/movimento.h"),
]


def autoteste():
    erros = 0
    for caso in PLANTADOS:
        arquivo, texto, passa = caso[:3]
        with tempfile.TemporaryDirectory() as d:
            raiz = pathlib.Path(d)
            src = raiz / "src"
            arvore = raiz / "regras"
            for f in ("stock/janela.h", "stock/movimento.h", "common/impressao/impressao.h", "common/banco.h"):
                (src / f).parent.mkdir(parents=True, exist_ok=True)
                (src / f).write_text("#pragma once\n", encoding="utf-8")
            for f in ("stock/movimento.h", "common/banco.h"):
                (arvore / f).parent.mkdir(parents=True, exist_ok=True)
                (arvore / f).symlink_to(src / f)
            for f in caso[3:]:
                (src / f).parent.mkdir(parents=True, exist_ok=True)
                (src / f).write_text("#pragma once\n", encoding="utf-8")
            (src / arquivo).write_text(texto, encoding="utf-8")
            achados = confere([src / arquivo], arvore)
            if bool(achados) == passa:
                erros += 1
                print(f"autoteste: {arquivo} {'devia passar' if passa else 'devia ser recusado'}:\n{texto}{achados}")
    # The include folders of a rules library.
    src = pathlib.Path(tempfile.gettempdir()) / "tavra-camadas" / "src"
    for pastas, passa in [
        (["/usr/include/qt6/QtCore", str(src.parent / "build/regras/include"), str(src.parent / "build/regras/barreira")], True),
        ([str(src)], False),
        ([str(src) + "/"], False),
        ([str(src / "stock")], False),
        ([str(src.parent)], False),
        ([str(src / "stock" / "..")], False),
    ]:
        if bool(pastas_proibidas(["stock_regras|" + "|".join(pastas)], src)) == passa:
            erros += 1
            print(f"autoteste: pastas {pastas} {'deviam passar' if passa else 'deviam ser recusadas'}")
    # The list as the build writes it: absolute and relative names, a folder, files named twice.
    with tempfile.TemporaryDirectory() as d:
        raiz = pathlib.Path(d)
        (raiz / "a").mkdir()
        (raiz / "build").mkdir()
        for f in ("a/x.cpp", "a/x.h", "y.cpp", "build/unity_0.cxx"):
            (raiz / f).write_text("", encoding="utf-8")
        lista = raiz / "lista"
        lista.write_text(f"{raiz / 'a'}|x.cpp|{raiz / 'build/unity_0.cxx'}|x.h|{raiz / 'y.cpp'}|x.cpp|CMakeLists.txt"
                         f"\n\n{raiz}|y.cpp\n", encoding="utf-8")
        if fontes(lista, raiz / "build") != [raiz / "a/x.cpp", raiz / "a/x.h", raiz / "y.cpp"]:
            erros += 1
            print(f"autoteste: lista lida errada: {fontes(lista, raiz / 'build')}")
    if erros:
        return 1
    print(f"autoteste: {len(PLANTADOS)} arquivos plantados julgados como esperado")
    return 0


def main():
    args = sys.argv[1:]
    if "--autoteste" in args:
        return autoteste()
    if "--fontes" not in args or "--arvore" not in args:
        print(__doc__)
        return 2
    lista = args[args.index("--fontes") + 1]
    arvore = pathlib.Path(args[args.index("--arvore") + 1])
    gerados = pathlib.Path(args[args.index("--gerados") + 1]) if "--gerados" in args else None
    arquivos = fontes(lista, gerados)
    if not arquivos or not arvore.is_dir():
        print(f"camadas: nenhum arquivo das regras em {lista} ou sem a árvore {arvore}")
        return 1
    raiz = pathlib.Path(__file__).resolve().parent.parent
    achados = confere(arquivos, arvore, raiz)
    if "--pastas" in args:
        linhas = pathlib.Path(args[args.index("--pastas") + 1]).read_text(encoding="utf-8").splitlines()
        achados += pastas_proibidas(linhas, raiz / "src")
    for a in achados:
        print(a)
    if achados:
        return 1
    print(f"camadas: {len(arquivos)} arquivos das regras e do núcleo incluem só cabeçalhos das regras")
    return 0


if __name__ == "__main__":
    sys.exit(main())
