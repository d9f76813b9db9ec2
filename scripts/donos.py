#!/usr/bin/env python3
"""Who may name which table: checks that each subsystem keeps to its own tables.

Every table of the store belongs to one subsystem. Its schema is described under src/common/tabelas/, one
file per subsystem, and that file's "// Owner: FOLDER" line names the subsystem (the folder under src/; the
shell's is "app"). A table described in several files (a later file only adds indexes to it) belongs to the
file the schema describes it in first, in the order of todasTabelas() in src/common/esquema.cpp.

What is checked, in every file of src/ outside src/common/:
  - in the rules library of a subsystem (FOLDER_regras, the files its CMakeLists.txt lists under RULES; the
    shell's shell_regras_sources): every table it names belongs to that subsystem. Another subsystem's rows
    are read and written through that subsystem's rules functions;
  - in the windows library (FOLDER: every other file of the folder): there is no SQL at all, and the option
    lists it names belong to its own subsystem.
A table is "named" where it follows FROM, JOIN, INTO, UPDATE or TABLE inside a string literal (literals that
only white space separates are read as one), where a string literal is the first argument of one of the
helpers that take a table name (Banco::insere / atualiza / grava / proximoCodigo, TabelaTrabalho,
CarregaListaOpcoes, EditaListaOpcoes, the ListaOpcoes an owner hands out), and where a constant whose name
begins with "Tabela" holds it.
Comments are skipped, and so are the words of messages: a word is only a table after those keywords. Names
are compared without letter case, as SQLite does. A name that is no table of the schema (sqlite_master,
the names of a WITH clause) is no one's.

No table is shared. src/common/ (nucleo, common, impressao) is the infrastructure below every subsystem and
is not checked: it names tables only on its callers' behalf (the schema, the Banco helpers, the work tables
and option lists a caller names) and, in DadosLoja, reads the store's identity for every subsystem (the shell
owns the store settings row; nobody else reads it directly).

Run by scripts/test.sh before the build; run it alone as scripts/donos.py (exit status 1 and one line per
fault, file:line, when a file names a table it must not). --lista prints every table each library names.
"""

import pathlib
import re
import sys

RAIZ = pathlib.Path(__file__).resolve().parent.parent
SRC = RAIZ / "src"

# What still names another subsystem's tables and waits to be moved (("file", "SQL") would be SQL in a windows
# file). Each one moved comes off the list; the check fails when a listed file no longer names what it is
# listed for, so the list only shrinks. Nothing waits now: the stock balance reads the entry and exit lines
# through the stock's rules and the sold quantities through the read the sale hands it at start-up.
POR_MOVER = set()

PALAVRA_SQL = re.compile(r"\b(?:FROM|JOIN|INTO|UPDATE|TABLE)\s+[\"`\[]?([A-Za-z_][A-Za-z0-9_]*)", re.I)
INICIO_SQL = re.compile(r"^\s*(?:SELECT|INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|PRAGMA|WITH)\s", re.I)
AJUDANTE = re.compile(
    r"\b(?:insere|atualiza|grava|proximoCodigo|TabelaTrabalho|CarregaListaOpcoes|EditaListaOpcoes|ListaOpcoes)\s*"
    r"(?:\w+\s*)?\(\s*(?:QStringLiteral\(|QLatin1String\(|QString::fromLatin1\()?\s*\"([A-Za-z_][A-Za-z0-9_]*)\"")
CONSTANTE = re.compile(
    r"\bTabela\w*\s*(?:=|\{|\()\s*(?:QStringLiteral\(|QLatin1String\()?\s*\"([A-Za-z_][A-Za-z0-9_]*)\"")
BANCO_SQL = re.compile(r"\bBanco::(?:sql|exec|valor|existe|assinatura|insere|atualiza|grava|proximoCodigo)\s*\(")


def sem_comentarios(texto):
    """The source with comments blanked (line breaks kept) and the string literals as they are."""
    saida = []
    i, n = 0, len(texto)
    while i < n:
        if texto.startswith("//", i):
            j = texto.find("\n", i)
            j = n if j < 0 else j
            saida.append(" " * (j - i))
            i = j
        elif texto.startswith("/*", i):
            j = texto.find("*/", i + 2)
            j = n if j < 0 else j + 2
            saida.append(re.sub(r"[^\n]", " ", texto[i:j]))
            i = j
        elif texto[i] in "\"'":
            m = re.match(r'R"([^(\s]*)\(', texto[i - 1 : i + 20]) if i and texto[i - 1] == "R" else None
            if m:
                fim = texto.find(")" + m.group(1) + '"', i)
                j = fim + len(m.group(1)) + 2
            else:
                j = i + 1
                while j < n and texto[j] != texto[i]:
                    j += 2 if texto[j] == "\\" else 1
                j += 1
            saida.append(texto[i:j])
            i = j
        else:
            saida.append(texto[i])
            i += 1
    return "".join(saida)


def literais(fonte):
    """(line, text) of each string literal of a source without comments; adjacent literals joined."""
    resultado = []
    fim_anterior = None
    for m in re.finditer(r'R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'', fonte, re.S):
        if m.group(0).startswith("'"):
            continue
        texto = m.group(2) if m.group(2) is not None else m.group(3)
        linha = fonte.count("\n", 0, m.start()) + 1
        entre = fonte[fim_anterior : m.start()] if fim_anterior is not None else None
        if resultado and entre is not None and (entre.strip() == "" or entre.strip() == "R"):
            resultado[-1] = (resultado[-1][0], resultado[-1][1] + texto)
        else:
            resultado.append((linha, texto))
        fim_anterior = m.end()
    return resultado


def donos():
    """Table name (folded) -> owning folder, as the schema files declare them."""
    ordem = re.findall(r"tabelas::(\w+)\(\)", (SRC / "common" / "esquema.cpp").read_text(encoding="utf-8"))
    funcao_arquivo = {}
    dono_arquivo = {}
    for arq in sorted((SRC / "common" / "tabelas").glob("*.cpp")):
        texto = arq.read_text(encoding="utf-8")
        m = re.search(r"^// Owner: (\w+)\s*$", texto, re.M)
        if not m:
            raise SystemExit(f"{arq.relative_to(RAIZ)}: no '// Owner: FOLDER' line")
        if not (SRC / m.group(1)).is_dir():
            raise SystemExit(f"{arq.relative_to(RAIZ)}: owner {m.group(1)} is no folder of src/")
        dono_arquivo[arq] = m.group(1)
        for f in re.finditer(r"^QList<DefTabela>\s+(\w+)\(\)\s*\{(.*?)^\}", texto, re.M | re.S):
            funcao_arquivo[f.group(1)] = (arq, f.group(2))
    donos_ = {}
    for funcao in ordem:
        arq, corpo = funcao_arquivo[funcao]
        corpo = sem_comentarios(corpo)
        nomes = re.findall(r"DefTabela\s+\w+\s*\{\s*QStringLiteral\(\"(\w+)\"\)", corpo)
        nomes += re.findall(r"(?:listaOpcoes|movimento)\(\s*QStringLiteral\(\"(\w+)\"\)", corpo)
        for nome in nomes:
            donos_.setdefault(nome.lower(), (nome, dono_arquivo[arq]))
    return donos_


def bibliotecas():
    """Each source file of a subsystem -> (folder, True for the rules library)."""
    arquivos = {}
    for pasta in sorted(p for p in SRC.iterdir() if p.is_dir() and p.name != "common"):
        cmake = (pasta / "CMakeLists.txt").read_text(encoding="utf-8")
        m = re.search(r"\bRULES\b(.*?)(?:\bREGRAS_DEPENDS\b|\bDEPENDS\b|\))", cmake, re.S)
        if not m:
            m = re.search(r"set\(\w+_regras_sources(.*?)\)", cmake, re.S)
        regras = set(m.group(1).split()) if m else set()
        for arq in sorted(pasta.rglob("*")):
            if arq.suffix in (".cpp", ".h"):
                arquivos[arq] = (pasta.name, str(arq.relative_to(pasta)) in regras)
    return arquivos


def e_sql(texto):
    """Whether a string literal is (part of) an SQL statement."""
    return bool(INICIO_SQL.match(texto) or PALAVRA_SQL.search(texto) and re.search(r"\b(?:SELECT|INSERT|DELETE|UPDATE)\b", texto))


def nomeados(fonte):
    """(line, table name) of every table a source without comments names."""
    for linha, texto in literais(fonte):
        for m in PALAVRA_SQL.finditer(texto):
            yield linha, m.group(1)
    for expr in (AJUDANTE, CONSTANTE):
        for m in expr.finditer(fonte):
            yield fonte.count("\n", 0, m.start()) + 1, m.group(1)


def main():
    lista = "--lista" in sys.argv[1:]
    donos_ = donos()
    # The store has some fifty tables: far fewer means the schema files were misread and nothing is checked.
    if len(donos_) < 40:
        raise SystemExit(f"only {len(donos_)} tables found under src/common/tabelas/: the schema was misread")
    faltas = []
    usadas = {}
    excecoes_vistas = set()
    for arq, (pasta, regras) in bibliotecas().items():
        rel = str(arq.relative_to(RAIZ))
        fonte = sem_comentarios(arq.read_text(encoding="utf-8"))
        biblioteca = ("shell" if pasta == "app" else pasta) + ("_regras" if regras else "")
        for linha, nome in nomeados(fonte):
            if nome.lower() not in donos_:
                continue
            tabela, dono = donos_[nome.lower()]
            usadas.setdefault(biblioteca, {}).setdefault(tabela, set()).add(rel)
            if dono == pasta:
                continue
            if (rel, tabela) in POR_MOVER:
                excecoes_vistas.add((rel, tabela))
                continue
            faltas.append(f"{rel}:{linha}: names table {tabela}, which belongs to src/{dono}")
        if not regras:
            sql = [(linha, texto.strip()[:60]) for linha, texto in literais(fonte) if e_sql(texto)]
            sql += [(fonte.count("\n", 0, m.start()) + 1, m.group(0)) for m in BANCO_SQL.finditer(fonte)]
            if sql and (rel, "SQL") in POR_MOVER:
                excecoes_vistas.add((rel, "SQL"))
            else:
                faltas += [f"{rel}:{linha}: SQL in a windows file: {texto}" for linha, texto in sql]
    for rel, tabela in sorted(POR_MOVER - excecoes_vistas):
        faltas.append(f"{rel}: listed as being moved for table {tabela}, but names it no more: take it off the list")
    if lista:
        for biblioteca in sorted(usadas):
            print(f"{biblioteca}: {' '.join(sorted(usadas[biblioteca], key=str.lower))}")
    for f in sorted(set(faltas)):
        print(f)
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
