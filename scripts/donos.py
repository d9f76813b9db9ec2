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
  - in the windows library (FOLDER: every other file of the folder): there is no SQL at all, no read that goes
    round the data layer (Qt's SQL classes and models, QSqlTableModel::setTable among them, or the report
    layer's DadosRelatorio), and the option lists it names belong to its own subsystem.
A table is "named" where it follows FROM, JOIN, INTO, UPDATE or TABLE inside a string literal (literals that
only white space or a '+' separates are read as one, and an escaped line break or tab as a space), where a string literal is the first argument of one of the
helpers that take a table name (Banco::insere / atualiza / grava / proximoCodigo, TabelaTrabalho,
CarregaListaOpcoes, EditaListaOpcoes, the ListaOpcoes an owner hands out, Qt's setTable and QSqlRelation, the
le() of a DadosRelatorio), and where a constant whose name begins with "Tabela" holds it.
A table that reaches the SQL through a placeholder (FROM %1 ... .arg(x), or a helper given a variable) is
followed to where its name is written: a literal, a constant or array of the same file (through a range-for
over it or a member of its elements), a function of the library returning it, or a parameter, followed to
the calls of that function or constructor in the library. A placeholder that cannot be followed to a name
is a fault: the name must be written where this script can read it.
Comments are skipped, and so are the words of messages: a word is only a table after those keywords. Names
are compared without letter case, as SQLite does. A name that is no table of the schema (sqlite_master,
the names of a WITH clause) is no one's.

No table is shared. src/common/ (nucleo, common, impressao) is the infrastructure below every subsystem and
is not checked: it names tables only on its callers' behalf (the schema, the Banco helpers, the work tables
and option lists a caller names) and, in DadosLoja, reads the store's identity for every subsystem (the shell
owns the store settings row; nobody else reads it directly).

Run by scripts/test.sh before the build; run it alone as scripts/donos.py (exit status 1 and one line per
fault, file:line, when a file names a table it must not). --lista prints every table each library names.
--autoteste checks the script on small planted sources.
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

# A table's name as SQL may write it: bare, quoted ("X", `X`, [X], the quotes escaped inside a C++ literal) and
# with its schema (main.X, temp.X).
NOME_SQL = r"(?:\\?[\"`\[])?(?:(?:main|temp)(?:\\?[\"`\]])?\s*\.\s*(?:\\?[\"`\[])?)?([A-Za-z_][A-Za-z0-9_]*)"
PALAVRA_SQL = re.compile(r"\b(?:FROM|JOIN|INTO|UPDATE(?:\s+OR\s+(?:IGNORE|REPLACE|ABORT|FAIL|ROLLBACK))?|TABLE)\s+"
                         + NOME_SQL, re.I)
# The further tables of a FROM list ("FROM A, B x, main.C"), each after its comma.
LISTA_FROM = re.compile(r"\bFROM\s+((?:[^;()]|\([^()]*\))*?)(?=\bWHERE\b|\bJOIN\b|\bON\b|\bORDER\b|\bGROUP\b|"
                        r"\bLIMIT\b|\bUNION\b|\bHAVING\b|\bWINDOW\b|\bLEFT\b|\bINNER\b|\bCROSS\b|\)|$)", re.I)
INICIO_SQL = re.compile(r"^\s*(?:SELECT|INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|PRAGMA|WITH)\s", re.I)
AJUDANTE = re.compile(
    r"\b(?:insere|atualiza|grava|apaga|registro|assinaturaDe|proximoCodigo|maiorNumeroGravado|TabelaTrabalho|"
    r"CarregaListaOpcoes|EditaListaOpcoes|ListaOpcoes|setTable|QSqlRelation)\s*"
    r"(?:\w+\s*)?\(\s*(?:QStringLiteral\(|QLatin1String\(|QString::fromLatin1\()?\s*\"([A-Za-z_][A-Za-z0-9_]*)\"")
CONSTANTE = re.compile(
    r"\bTabela\w*\s*(?:=|\{|\()\s*(?:QStringLiteral\(|QLatin1String\()?\s*\"([A-Za-z_][A-Za-z0-9_]*)\"")
PLACEHOLDER = re.compile(r"\b(?:FROM|JOIN|INTO|UPDATE(?:\s+OR\s+\w+)?|TABLE)\s+(?:\\?[\"`\[])?"
                         r"(?:(?:main|temp)\s*\.\s*)?%(\d)", re.I)
# A literal that ends where a table's name is to come, the name added to it with '+'.
ANTES_DO_NOME = re.compile(r"\b(?:FROM|JOIN|INTO|UPDATE(?:\s+OR\s+\w+)?|TABLE)\s*(?:\\?[\"`\[])?$", re.I)
# The helpers of the data layer whose first argument is a table, when it is given as a variable.
AJUDANTE_VARIAVEL = re.compile(
    r"\b(?:Banco::(?:insere|atualiza|grava|apaga|proximoCodigo|registro|assinaturaDe)|maiorNumeroGravado|"
    r"(?:\.|->)\s*setTable|QSqlRelation)\s*\(\s*"
    # A name written whole as one literal is read by AJUDANTE; anything else (a variable, a literal with more
    # added to it) is followed, and fails where it cannot be.
    r"(?!(?:QStringLiteral|QLatin1String|QString::fromLatin1)\s*\(\s*\"(?:[^\"\\\n]|\\.)*\"\s*\)\s*[,)]"
    r"|\"(?:[^\"\\\n]|\\.)*\"\s*[,)])")
EMBRULHO = re.compile(
    r"^(?:Banco::identificador|QLatin1String|QStringLiteral|QString::fromLatin1|QString::fromUtf8|std::move|"
    r"QString)\s*\((.*)\)$", re.S)
# Every call of the data layer that runs a statement or names a table: none belongs in a windows file.
BANCO_SQL = re.compile(r"\bBanco::(?:sql|exec|valor|existe|textos|assinatura|assinaturaDe|registro|insere|atualiza|"
                       r"grava|apaga|proximoCodigo|somaDinheiro)\s*\(")
# Reads of the store that go round the data layer: Qt's SQL classes and models, and the report layer's read of
# a whole table. A windows file reaches the store through its rules library, never through these.
LEITURA_DIRETA = re.compile(r"\bQSql(?:Query|QueryModel|TableModel|RelationalTableModel|Relation|Database|Record)\b|"
                            r"\bDadosRelatorio\b|(?:\.|->)\s*setTable\s*\(")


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


# The wrappers a literal may stand in, as the sources write them.
EMBRULHO_LITERAL = r"(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8|QString)"
LITERAL = r'"((?:[^"\\\n]|\\.)*)"'
# Two literals added with '+', each bare or in its wrapper: read as the one literal they make.
SOMAS_DE_LITERAIS = [
    (re.compile(LITERAL + r"\s*\)\s*\+\s*" + EMBRULHO_LITERAL + r"\s*\(\s*" + LITERAL), '"{}{}"'),
    (re.compile(LITERAL + r"\s*\)\s*\+\s*" + LITERAL), '"{}{}")'),
    (re.compile(LITERAL + r"\s*\+\s*" + EMBRULHO_LITERAL + r"\s*\(\s*" + LITERAL + r"\s*\)"), '"{}{}"'),
    (re.compile(LITERAL + r"\s*\+\s*" + LITERAL), '"{}{}"'),
]


def literais_unidos(fonte):
    """The source (without comments) with each literal's line breaks and tabs written as escapes read as the
    spaces they are to SQL, and literals added with '+' joined into one, so "FROM\\n CADA" and
    QStringLiteral("CA") + QStringLiteral("DA") name their table as plainly as "FROM CADA". Line breaks of the
    source are kept (after the joined literal), so line numbers stay right."""
    fonte = re.sub(LITERAL, lambda m: '"' + re.sub(r"\\[ntr]", "  ", m.group(1)) + '"', fonte)
    while True:
        antes = fonte
        for expr, forma in SOMAS_DE_LITERAIS:
            fonte = expr.sub(lambda m: forma.format(m.group(1), m.group(2)) + "\n" * m.group(0).count("\n"), fonte)
        if fonte == antes:
            return fonte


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


def fecha(texto, i):
    """The index just past the bracket that closes the one at i."""
    nivel = 0
    for j in range(i, len(texto)):
        if texto[j] in "([{":
            nivel += 1
        elif texto[j] in ")]}":
            nivel -= 1
            if nivel == 0:
                return j + 1
    return len(texto)


def argumentos(texto):
    """The top-level, comma-separated arguments of an argument list (without its brackets)."""
    partes, nivel, atual, aspas = [], 0, "", None
    for c in texto:
        if aspas:
            atual += c
            if c == aspas:
                aspas = None
            continue
        if c in "\"'":
            aspas = c
        elif c in "([{<":
            nivel += 1
        elif c in ")]}>":
            nivel -= 1
        elif c == "," and nivel == 0:
            partes.append(atual.strip())
            atual = ""
            continue
        atual += c
    if atual.strip():
        partes.append(atual.strip())
    return partes


class Seguidor:
    """Follows an expression that names a table back to the names written in the sources of one library."""

    def __init__(self, fontes):
        self.fontes = fontes  # file -> source without comments

    def nomes(self, expr, fonte, fundo=0, onde=None):
        """The names the expression (used at `onde` of the source) may hold; an empty set when it cannot be
        followed."""
        expr = expr.strip()
        onde = len(fonte) if onde is None else onde
        if fundo > 6 or not expr:
            return set()
        if expr.startswith("{") and fecha(expr, 0) == len(expr):
            return self.literais_de(expr)
        m = EMBRULHO.match(expr)
        if m and fecha(expr, expr.index("(")) == len(expr):
            return self.nomes(m.group(1), fonte, fundo + 1, onde)
        m = re.fullmatch(r'"([A-Za-z_][A-Za-z0-9_]*)"', expr)
        if m:
            return {m.group(1)}
        m = re.fullmatch(r"(\w+)\s*(?:\.|->)\s*\w+", expr)
        if m:  # a member of an element: the names written where the element comes from
            return self.nomes(m.group(1), fonte, fundo + 1, onde)
        m = re.fullmatch(r"(\w+)\s*\(.*\)", expr, re.S)
        if m:
            return self.retorno(m.group(1), fundo)
        if re.fullmatch(r"\w+", expr):
            return self.variavel(expr, fonte, fundo, onde)
        return set()

    def literais_de(self, trecho):
        return {t for _, t in literais(trecho) if re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", t)}

    def retorno(self, funcao, fundo):
        """The names a function of the library returns."""
        r = set()
        for fonte in self.fontes.values():
            for m in re.finditer(r"\b" + re.escape(funcao) + r"\s*\([^;{}]*\)\s*(?:const\s*)?\{", fonte):
                corpo = fonte[m.end() - 1 : fecha(fonte, m.end() - 1)]
                for ret in re.finditer(r"\breturn\b([^;]*);", corpo):
                    r |= self.literais_de(ret.group(1))
        return r

    def variavel(self, nome, fonte, fundo, onde):
        n = re.escape(nome)
        # A range-for over a container (the nearest before the use): the names of its elements.
        fors = [m for m in re.finditer(r"\bfor\s*\([^;:()]*\b" + n + r"\s*:\s*", fonte) if m.start() < onde]
        if fors:
            m = fors[-1]
            abre = fonte.rfind("(", 0, m.end())
            return self.nomes(fonte[m.end() : fecha(fonte, abre) - 1], fonte, fundo + 1, m.start())
        # A constant or an array written in the file.
        m = re.search(r"\b" + n + r"\s*(?:\[\s*\w*\s*\])?\s*(?:=|\{)", fonte)
        if m and not re.match(r"\s*=\s*=", fonte[m.end() - 1 :]):
            inicio = m.end() - 1
            fim = fecha(fonte, inicio) if fonte[inicio] == "{" else fonte.find(";", inicio)
            achados = self.literais_de(fonte[inicio:fim])
            if achados:
                return achados
            resto = fonte[inicio + 1 : fim].strip()
            if fonte[inicio] == "=" and resto:
                return self.nomes(resto, fonte, fundo + 1)
        # A member given its value in a constructor's list.
        for outra in self.fontes.values():
            m = re.search(r"[:,]\s*" + n + r"\s*\(", outra)
            if m:
                inicio = m.end() - 1
                return self.nomes(outra[inicio + 1 : fecha(outra, inicio) - 1], outra, fundo + 1)
        # A parameter of the function the use is in (the nearest definition before it): what the callers of
        # the function pass in its place.
        achado = None
        for m in re.finditer(r"\b([A-Za-z_]\w*)\s*\(", fonte[:onde]):
            funcao = m.group(1)
            if funcao in ("if", "for", "while", "switch", "return", "catch"):
                continue
            inicio = m.end() - 1
            fim = fecha(fonte, inicio)
            if not re.match(r"\s*(?:const\s*)?(?:\{|:)", fonte[fim:]):
                continue  # not a definition
            params = argumentos(fonte[inicio + 1 : fim - 1])
            for i, p in enumerate(params):
                if re.match(r"(?:const\s+)?[\w:<>]+", p) and p.split()[-1].lstrip("&*") == nome and len(p.split()) > 1:
                    achado = (funcao, i)
        if achado:
            return self.chamadas(achado[0], achado[1], fundo)
        return set()

    def chamadas(self, funcao, indice, fundo):
        """The names the calls of a function (or a constructor, or a variable built with it) pass at an index."""
        r = set()
        for arq, fonte in self.fontes.items():
            if arq.suffix != ".cpp":
                continue
            for m in re.finditer(r"(?<![:\w])" + re.escape(funcao) + r"\s*(?:\w+\s*)?[({]", fonte):
                inicio = m.end() - 1
                args = argumentos(fonte[inicio + 1 : fecha(fonte, inicio) - 1])
                if len(args) <= indice or re.fullmatch(r"(?:const\s+)?[\w:<>]+\s*[&*]?\s*\w+", args[indice]):
                    continue  # a declaration, not a call
                r |= self.nomes(args[indice], fonte, fundo + 1, m.start())
        return r


def por_argumento(fonte):
    """(line, expression) of each table given to SQL or to a helper as a variable: placeholders of the SQL
    filled by .arg(), and the first argument of the data layer's helpers."""
    for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', fonte):
        marcas = sorted({int(p.group(1)) for p in PLACEHOLDER.finditer(m.group(1))})
        if not marcas:
            continue
        # The literal may go on in the next ones and end inside QStringLiteral( ... ).
        j = m.end()
        while True:
            k = re.match(r'\s*(?:\)\s*)?(?:"(?:[^"\\\n]|\\.)*")?', fonte[j:])
            if not k or k.end() == 0:
                break
            j += k.end()
        todos = sorted({int(p) for p in re.findall(r"%(\d)", fonte[m.start() : j])})
        valores = []
        while True:
            k = re.match(r"\s*\.arg\s*\(", fonte[j:])
            if not k:
                break
            inicio = j + k.end() - 1
            fim = fecha(fonte, inicio)
            valores += argumentos(fonte[inicio + 1 : fim - 1])
            j = fim
        linha = fonte.count("\n", 0, m.start()) + 1
        for marca in marcas:
            i = todos.index(marca)
            yield linha, valores[i] if i < len(valores) else "", marca, m.start()
    for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"\s*\)?\s*\+\s*', fonte):
        if not ANTES_DO_NOME.search(m.group(1)):
            continue
        # The operand after '+': up to the next '+', ',', ')' or ';' at its own level.
        j, nivel = m.end(), 0
        while j < len(fonte):
            c = fonte[j]
            if c in "([{":
                nivel += 1
            elif c in ")]}":
                if nivel == 0:
                    break
                nivel -= 1
            elif c in "+,;" and nivel == 0:
                break
            j += 1
        yield fonte.count("\n", 0, m.start()) + 1, fonte[m.end() : j].strip(), None, m.start()
    for m in AJUDANTE_VARIAVEL.finditer(fonte):
        inicio = m.end() - 1
        while fonte[inicio] != "(":
            inicio -= 1
        args = argumentos(fonte[inicio + 1 : fecha(fonte, inicio) - 1])
        if args:
            yield fonte.count("\n", 0, m.start()) + 1, args[0], None, m.start()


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
        corpo = literais_unidos(sem_comentarios(corpo))
        nomes = re.findall(r"DefTabela\s+\w+\s*\{\s*QStringLiteral\(\"(\w+)\"\)", corpo)
        nomes += re.findall(r"(?:listaOpcoes|movimento|numeroDado)\(\s*QStringLiteral\(\"(\w+)\"\)", corpo)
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
        for m in LISTA_FROM.finditer(texto):
            for item in m.group(1).split(",")[1:]:
                n = re.match(r"\s*" + NOME_SQL, item)
                if n:
                    yield linha, n.group(1)
    for expr in (AJUDANTE, CONSTANTE):
        for m in expr.finditer(fonte):
            yield fonte.count("\n", 0, m.start()) + 1, m.group(1)
    # The report layer's read of a table, DadosRelatorio::le, on each variable of that type.
    for var in set(re.findall(r"\bDadosRelatorio\s*[*&]?\s*(\w+)", fonte)):
        le = re.compile(r"\b" + re.escape(var) + r"\s*(?:\.|->)\s*le\s*\(\s*(?:QStringLiteral\(|QLatin1String\()?\s*"
                        r"\"([A-Za-z_][A-Za-z0-9_]*)\"")
        for m in le.finditer(fonte):
            yield fonte.count("\n", 0, m.start()) + 1, m.group(1)


PLANTADOS = {
    # A planted rules file of the sales, and the tables it must be found naming.
    'constexpr const char* Marcas[] = {"VENDA", "CONTAS"};\nvoid f()\n{\n    for (const char* t : Marcas)\n'
    '        Banco::sql(QStringLiteral("SELECT 1 FROM %1").arg(QLatin1String(t)));\n}\n': {"VENDA", "CONTAS"},
    'struct M { const char* tabela; };\nconstexpr M Ms[] = {{"CAIXA"}};\nvoid f()\n{\n    for (const M& m : Ms)\n'
    '        Banco::existe(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(m.tabela), c));\n}\n':
        {"CAIXA"},
    'QString maior(const QString& tabela)\n{\n    return Banco::valor(QStringLiteral("SELECT MAX(A) FROM %1")'
    '.arg(Banco::identificador(tabela))).toString();\n}\nvoid g()\n{\n    maior(QStringLiteral("CONTAS"));\n}\n':
        {"CONTAS"},
    'QString tabela(bool s)\n{\n    return s ? QStringLiteral("SAI") : QStringLiteral("VENDA");\n}\n'
    'void f(bool s)\n{\n    Banco::apaga(tabela(s), {});\n}\n': {"SAI", "VENDA"},
    'void f(const QString& t)\n{\n    Banco::sql(QStringLiteral("DELETE FROM %1").arg(t));\n}\n': None,
    # Literal names given to the helpers that take a table.
    'void f()\n{\n    Banco::apaga(QStringLiteral("CONTAS"), {{QStringLiteral("VENDA"), n}});\n}\n': {"CONTAS"},
    'void f()\n{\n    Banco::assinatura(Banco::registro(QStringLiteral("CAIXA"), QStringLiteral("A"), n));\n}\n':
        {"CAIXA"},
    'void f()\n{\n    Banco::assinaturaDe(QStringLiteral("CADA"), QStringLiteral("A1"), nome);\n}\n': {"CADA"},
    # A second table in FROM, with or without an alias.
    'void f()\n{\n    Banco::sql(QStringLiteral("SELECT 1 FROM VENDA1 v, CONTAS c WHERE c.VENDA = v.CODIGO"));\n}\n':
        {"VENDA1", "CONTAS"},
    'void f()\n{\n    Banco::sql(QStringLiteral("SELECT 1 FROM VENDA1, CAIXA"));\n}\n': {"VENDA1", "CAIXA"},
    # FROM built with '+'.
    'void f()\n{\n    const QString t = QStringLiteral("CAIXA");\n'
    '    Banco::sql(QStringLiteral("SELECT 1 FROM ") + t + QStringLiteral(" WHERE A = 1"));\n}\n': {"CAIXA"},
    'void f(const QString& t)\n{\n    Banco::sql(QStringLiteral("DELETE FROM ") + t);\n}\n': None,
    # UPDATE OR IGNORE, INSERT OR REPLACE.
    'void f()\n{\n    Banco::exec(QStringLiteral("UPDATE OR IGNORE CONTAS SET BX = 1"));\n}\n': {"CONTAS"},
    'void f()\n{\n    Banco::exec(QStringLiteral("INSERT OR REPLACE INTO CAIXA (A1) VALUES (1)"));\n}\n': {"CAIXA"},
    # Quoted names and names with their schema.
    'void f()\n{\n    Banco::sql(QStringLiteral("SELECT 1 FROM \\"CONTAS\\" WHERE 1"));\n}\n': {"CONTAS"},
    'void f()\n{\n    Banco::sql(QStringLiteral("SELECT 1 FROM [CAIXA] JOIN `CADA` ON 1"));\n}\n': {"CAIXA", "CADA"},
    'void f()\n{\n    Banco::exec(QStringLiteral("DELETE FROM main.CONTAS"));\n}\n': {"CONTAS"},
    'void f()\n{\n    Banco::exec(QStringLiteral("UPDATE \\"main\\".\\"CAIXA\\" SET A = 1"));\n}\n': {"CAIXA"},
    # Tables named to Qt's SQL models and to the report layer's read.
    'void f(QSqlTableModel* m)\n{\n    m->setTable(QStringLiteral("CADA"));\n}\n': {"CADA"},
    'void f(QSqlTableModel& m)\n{\n    m.setTable("CAIXA");\n}\n': {"CAIXA"},
    'void f(QSqlRelationalTableModel* m)\n{\n    m->setRelation(1, QSqlRelation(QStringLiteral("CONTAS"), k, v));\n}\n':
        {"CONTAS"},
    'void f()\n{\n    DadosRelatorio d;\n    d.le(QStringLiteral("VENDA"), filtro, ordem, &erro);\n}\n': {"VENDA"},
    'void f(QSqlTableModel* m, const QString& t)\n{\n    m->setTable(t);\n}\n': None,
    # A name put together from pieces, or broken across an escaped line break.
    'void f(QSqlTableModel* m)\n{\n    m->setTable(QStringLiteral("CA") + QStringLiteral("DA"));\n}\n': {"CADA"},
    'void f()\n{\n    Banco::insere(QString("CON") + "TAS", c);\n}\n': {"CONTAS"},
    'void f()\n{\n    Banco::sql(QStringLiteral("SELECT A1 FROM\\n CADA"));\n}\n': {"CADA"},
    'void f()\n{\n    Banco::sql(QStringLiteral("SELECT A1\\tFROM\\tCAIXA"));\n}\n': {"CAIXA"},
    'void f(QSqlTableModel* m, const QString& t)\n{\n    m->setTable(QStringLiteral("CA") + t);\n}\n': None,
}


# Planted windows sources, each with one kind of statement or table helper that a windows file may not hold.
JANELAS_PLANTADAS = [
    'void f()\n{\n    rotulo->setText(QStringLiteral("SELECT A1 FROM GRUPO"));\n}\n',
    'void f()\n{\n    Banco::sql(texto);\n}\n',
    'void f()\n{\n    if (!Banco::exec(texto))\n        return;\n}\n',
    'void f()\n{\n    const auto v = Banco::valor(texto);\n}\n',
    'void f()\n{\n    const auto e = Banco::existe(texto, {codigo});\n}\n',
    'void f()\n{\n    const auto t = Banco::textos(texto);\n}\n',
    'void f()\n{\n    const auto a = Banco::assinatura(leitura);\n}\n',
    'void f()\n{\n    const auto a = Banco::assinaturaDe(tabela, coluna, codigo);\n}\n',
    'void f()\n{\n    const auto l = Banco::registro(tabela, coluna, codigo);\n}\n',
    'void f()\n{\n    if (!Banco::insere(tabela, colunas))\n        return;\n}\n',
    'void f()\n{\n    const auto n = Banco::atualiza(tabela, colunas, onde);\n}\n',
    'void f()\n{\n    const auto g = Banco::grava(tabela, chave, colunas);\n}\n',
    'void f()\n{\n    const auto n = Banco::apaga (tabela, onde);\n}\n',
    'void f()\n{\n    const auto c = Banco::proximoCodigo(tabela, coluna, 6);\n}\n',
    'void f()\n{\n    const auto s = Banco::somaDinheiro(resumo, outros);\n}\n',
    'void f()\n{\n    auto* m = new QSqlTableModel(this);\n    m->setTable(QStringLiteral("CADA"));\n}\n',
    'void f(QSqlQueryModel* m)\n{\n    m->setQuery(consulta);\n}\n',
    'void f()\n{\n    QSqlQuery q;\n    q.exec(texto);\n}\n',
    'void f()\n{\n    DadosRelatorio d;\n    d.le(QStringLiteral("CADA"), {}, {}, &erro);\n}\n',
    'void f()\n{\n    modelo.setTable(tabela);\n}\n',
]


def sql_em_janela(fonte):
    """The SQL texts and data-layer calls of a windows file, as (line, text)."""
    sql = [(linha, texto.strip()[:60]) for linha, texto in literais(fonte) if e_sql(texto)]
    sql += [(fonte.count("\n", 0, m.start()) + 1, m.group(0)) for m in BANCO_SQL.finditer(fonte)]
    sql += [(fonte.count("\n", 0, m.start()) + 1, m.group(0)) for m in LEITURA_DIRETA.finditer(fonte)]
    return sql


def autoteste():
    """Each planted source is found naming its tables, or (None) flagged as not to be followed; each planted
    windows source is flagged as holding SQL."""
    erros = 0
    for fonte in JANELAS_PLANTADAS:
        if not sql_em_janela(literais_unidos(sem_comentarios(fonte))):
            erros += 1
            print(f"self-test: no SQL found in the planted windows source:\n{fonte}")
    for fonte, esperado in PLANTADOS.items():
        fonte = literais_unidos(sem_comentarios(fonte))
        arq = pathlib.Path("planted.cpp")
        seguidor = Seguidor({arq: fonte})
        achados, perdidos = {n for _, n in nomeados(fonte)}, False
        for _, expr, _, posicao in por_argumento(fonte):
            nomes = seguidor.nomes(expr, fonte, 0, posicao)
            achados |= nomes
            perdidos = perdidos or not nomes
        if (None if perdidos else achados) != esperado:
            erros += 1
            print(f"self-test: expected {esperado}, found {achados} (lost: {perdidos}) in:\n{fonte}")
    return 1 if erros else 0


def main():
    if "--autoteste" in sys.argv[1:]:
        return autoteste()
    lista = "--lista" in sys.argv[1:]
    donos_ = donos()
    # The store has some fifty tables: far fewer means the schema files were misread and nothing is checked.
    if len(donos_) < 40:
        raise SystemExit(f"only {len(donos_)} tables found under src/common/tabelas/: the schema was misread")
    faltas = []
    usadas = {}
    excecoes_vistas = set()
    arquivos = bibliotecas()
    fontes = {arq: literais_unidos(sem_comentarios(arq.read_text(encoding="utf-8"))) for arq in arquivos}
    for arq, (pasta, regras) in arquivos.items():
        rel = str(arq.relative_to(RAIZ))
        fonte = fontes[arq]
        biblioteca = ("shell" if pasta == "app" else pasta) + ("_regras" if regras else "")
        seguidor = Seguidor({a: f for a, f in fontes.items() if arquivos[a] == (pasta, regras)})
        seguidos = []
        for linha, expr, marca, posicao in por_argumento(fonte):
            nomes = {n for n in seguidor.nomes(expr, fonte, 0, posicao) if n.lower() in donos_}
            if not nomes:
                onde = f"%{marca}" if marca else "a helper"
                faltas.append(f"{rel}:{linha}: a table reaches the SQL through {onde} from '{expr}', which cannot be "
                              f"followed to its name")
            seguidos += [(linha, n) for n in nomes]
        for linha, nome in list(nomeados(fonte)) + seguidos:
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
            sql = sql_em_janela(fonte)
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
