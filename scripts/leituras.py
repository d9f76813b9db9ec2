#!/usr/bin/env python3
"""Every read of the store is checked before its rows are used: a read that failed is a failure, never "nothing".

A query that could not run (a file locked by another program, a damaged table) returns no rows, exactly as one
that found nothing. A screen that takes the one for the other offers to register a product that exists, shows a
stock of zero or leaves the previous record's fields on screen. So, in every file of src/:
  - a QSqlQuery given the result of a statement (`QSqlQuery q = Banco::sql(...)`, or any call) is asked
    isActive() (or lastError()) before its rows are read (next, first, value, ...); one run with exec() is
    checked through what exec() answers. Handing the query on (returning it, passing it to a call) leaves the
    check to the one it is handed to;
  - Banco::valor answers the same invalid value for "no row" and "could not read": its result is kept in a
    variable and asked isValid() (or isNull()) before anything else is done with it;
  - a query handed to a function (a parameter QSqlQuery) is checked there before its rows are read; one kept
    in a member is checked where it is given its statement; none is read straight from the call that runs it
    (Banco::sql(...).next());
  - a failed read is not folded into "nothing" where it is found: no `if (!q.isActive()) return {};` (nor an
    empty list, text or zero) in a function whose answer cannot say "failed" (only std::optional, Achado,
    bool, QVariant and QSqlQuery can), no .value_or()/valorOu() straight on the answer of a read (X::le(),
    carrega, textos, existe, assinatura, proximo..., nomes, lista...: keep it and decide what a failure does),
    and no answer of Banco::textos/existe/assinatura taken with '*', '->' or .value() unchecked.
Comments and string literals are skipped. Headers are read as the sources are.

Run by scripts/test.sh before the build; run it alone as scripts/leituras.py (exit status 1 and one line per
fault, file:line). --autoteste checks the checker on small planted sources.
"""

import pathlib
import re
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from donos import RAIZ, SRC, fecha, sem_comentarios  # noqa: E402

VERIFICA = {"isActive", "lastError", "isValid", "isNull"}
PREPARA = {"prepare", "bindValue", "addBindValue", "setForwardOnly", "clear", "finish"}
LEITURA = {"next", "first", "last", "previous", "seek", "value", "record", "size", "numRowsAffected", "at",
           "isSelect", "lastInsertId", "toInt", "toString", "toLongLong", "toDouble", "toBool", "toDate"}


def sem_literais(fonte):
    """The source without comments, every string literal blanked to "" (line breaks kept)."""
    texto = sem_comentarios(fonte)
    return re.sub(r'R"([^(\s]*)\(.*?\)\1"|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'',
                  lambda m: '""' + "\n" * m.group(0).count("\n"), texto, flags=re.S)


def fim_instrucao(fonte, i):
    """The index just past the ';' that ends the statement beginning before i (brackets balanced)."""
    nivel = 0
    while i < len(fonte):
        c = fonte[i]
        if c in "([{":
            nivel += 1
        elif c in ")]}":
            nivel -= 1
            if nivel < 0:
                return i
        elif c == ";" and nivel == 0:
            return i + 1
        i += 1
    return i


def primeiro_uso(fonte, nome, desde):
    """How the variable is first used after `desde`: (kind, index). kind is 'verifica', 'le', 'passa' or None."""
    padrao = re.compile(r"(!?)\b" + re.escape(nome) + r"\b(\s*\.\s*(\w+)\s*\(|\s*(?:\)|,)|\s*;|\s*=(?!=))")
    for m in padrao.finditer(fonte, desde):
        metodo = m.group(3)
        antes = fonte[max(0, m.start() - 12) : m.start()]
        if metodo is None:
            resto = m.group(2).strip()
            if resto == "=":
                return None, m.start()  # given another statement: a new read begins there
            if resto in (")", ",") or re.search(r"\breturn\s*$", antes) or re.search(r"\breturn\s*$", antes + m.group(1)):
                return "passa", m.start()
            continue
        if metodo in VERIFICA:
            return "verifica", m.start()
        if metodo in PREPARA:
            continue
        if metodo == "exec":
            # Checked when its answer is used: if (!q.exec()), ok = q.exec(), q.exec() && ...
            linha_antes = fonte[fonte.rfind("\n", 0, m.start()) + 1 : m.start()] + m.group(1)
            if linha_antes.strip() == "" and not m.group(1).strip():
                continue  # its answer thrown away: the next use must check
            return "verifica", m.start()
        if metodo in LEITURA:
            return "le", m.start()
    return None, len(fonte)


# The answers of a function that hold "nothing" but cannot say "the read failed": lists, texts, numbers.
TIPOS_SEM_FALHA = re.compile(r"^(?:const\s+)?(?:QStringList|QList|QVector|QHash|QMultiHash|QMap|QSet|QString|QByteArray|"
                             r"int|qint64|qlonglong|double|Money|std::vector|std::map)\b")
# An answer that is only "nothing".
VAZIO = re.compile(r'^(?:\{\}|Q\w+\(\)|Q\w+<[^;]*>\(\)|Money\(\)|0|0\.0|""|-1)$')
# A read of the store by its name (qualified: Owner::le(), Banco::textos()...), whose answer says whether it failed.
LEITURA_NOMEADA = re.compile(r"^(?:le|carrega\w*|textos|existe|assinatura\w*|proximo\w*|chaves\w*|nomes\w*|lista\w*|"
                             r"todos|por[A-Z]\w*|dadosDocumento|dadosParaPedido|clienteVenda|referencia\w*)$")
DEFINICAO = re.compile(r"^([A-Za-z_][\w:<>,\s\*&]*?)\s+(?:[\w:~]+::)?[\w~]+\s*\([^;{}]*\)\s*(?:const\s*)?\n?\{",
                       re.M)


def tipo_da_funcao(texto, i):
    """The answer type of the function whose body holds index i (a definition beginning a line), or None when i
    is inside a lambda or no definition is found."""
    tipo, inicio = None, -1
    for m in DEFINICAO.finditer(texto, 0, i):
        abre = m.end() - 1
        if fecha(texto, abre) > i:
            tipo, inicio = m.group(1).strip(), abre
    if tipo is None:
        return None
    # A lambda between the definition and i answers for itself.
    for m in re.finditer(r"\]\s*\([^()]*\)\s*(?:mutable\s*)?(?:->\s*[^{]+)?\{", texto[inicio:i]):
        abre = inicio + m.end() - 1
        if fecha(texto, abre) > i:
            return None
    return re.sub(r"^(?:static|inline|constexpr|virtual|\[\[nodiscard\]\])\s+", "", tipo)


def faltas_da_fonte(fonte):
    """(line, message) of every read used unchecked in one source."""
    texto = sem_literais(fonte)
    linha = lambda i: texto.count("\n", 0, i) + 1  # noqa: E731
    faltas = []
    # A query given the result of a call, where it is declared or later; one kept in a member or declared auto.
    for m in re.finditer(r"\b(?:QSqlQuery|auto)\s+(\w+)\s*=\s*(?=Banco::sql\b|prepara\b)|\bQSqlQuery\s+(\w+)\s*=\s*"
                         r"(?!\s*QSqlQuery\s*\()|(?<![\w.>:])(\w+)\s*=\s*Banco::sql\s*\(", texto):
        nome = m.group(1) or m.group(2) or m.group(3)
        fim = fim_instrucao(texto, m.end())
        tipo, onde = primeiro_uso(texto, nome, fim)
        # A statement that answers whether it ran through a flag of its own (prepara(texto, valores, &ok)) is
        # checked where that flag is asked before the rows are read.
        flag = re.search(r"&\s*(\w+)\s*\)", texto[m.end() : fim])
        if tipo == "le" and flag and re.search(r"\b" + flag.group(1) + r"\b", texto[fim:onde]):
            continue
        if tipo == "le":
            faltas.append((linha(onde), f"the rows of '{nome}' are read without checking that its statement ran "
                                        f"(ask {nome}.isActive() first)"))
    # A query handed to a function to go through its rows: checked there before its rows are read (or handed
    # on). One handed as const only gives the row its caller stands on, after the caller's own check.
    for m in re.finditer(r"(?:\(|,)\s*QSqlQuery\s*&?\s*(\w+)\s*(?=[,)])", texto):
        nome = m.group(1)
        corpo = re.match(r"[^;{]*?\)\s*(?:const\s*)?\{", texto[m.end() :])
        if not corpo:
            continue  # a declaration only
        tipo, onde = primeiro_uso(texto, nome, m.end() + corpo.end())
        if tipo == "le":
            faltas.append((linha(onde), f"the rows of the query '{nome}' handed to this function are read without "
                                        f"checking that its statement ran (ask {nome}.isActive() first)"))
    # Rows read straight from the call that runs the statement.
    for m in re.finditer(r"\bBanco::sql\s*\(", texto):
        fim = fecha(texto, m.end() - 1)
        if re.match(r"\s*\.\s*(?:" + "|".join(LEITURA) + r")\s*\(", texto[fim:]):
            faltas.append((linha(m.start()), "the rows of Banco::sql(...) are read at once: keep the query and ask "
                                             "isActive() first"))
    # The answer of a read that says "failed" taken unchecked.
    for m in re.finditer(r"\*\s*Banco::(?:textos|existe|assinatura|assinaturaDe)\s*\(|"
                         r"\bBanco::(?:textos|existe|assinatura|assinaturaDe)\s*\(", texto):
        if m.group(0).startswith("*"):
            faltas.append((linha(m.start()), "the answer of a read is taken with '*' unchecked: keep it and ask it "
                                             "first"))
            continue
        fim = fecha(texto, m.end() - 1)
        if re.match(r"\s*(?:->|\.\s*value\s*\(\s*\))", texto[fim:]):
            faltas.append((linha(m.start()), "the answer of a read is used unchecked: keep it and ask it first"))
    # A failed read folded into "nothing" by value_or()/valorOu() on the read's own answer.
    for m in re.finditer(r"\)\s*\.\s*(?:value_or|valorOu)\s*\(", texto):
        j, nivel = m.start(), 0
        while j >= 0:
            if texto[j] == ")":
                nivel += 1
            elif texto[j] == "(":
                nivel -= 1
                if nivel == 0:
                    break
            j -= 1
        chamada = re.search(r"(\w+)\s*::\s*(\w+)\s*$", texto[:j])
        if chamada and LEITURA_NOMEADA.match(chamada.group(2)):
            faltas.append((linha(m.start()), f"a failed read of {chamada.group(1)}::{chamada.group(2)}() is taken for "
                                             f"nothing by {m.group(0).split('.')[-1].strip('( ')}(): keep the answer "
                                             f"and decide what a failure does"))
    # `if (!q.isActive()) return {};` where the function's answer cannot say "failed".
    for m in re.finditer(r"\bif\s*\(\s*!\s*\w+\s*\.\s*isActive\s*\(\s*\)[^;{]*?\)\s*\{?\s*return\b\s*([^;]*);", texto):
        if not VAZIO.match(m.group(1).strip()):
            continue
        tipo = tipo_da_funcao(texto, m.start())
        if tipo is None or not TIPOS_SEM_FALHA.match(tipo):
            continue
        faltas.append((linha(m.start()), f"a failed read answers '{m.group(1).strip()}' from a function that answers "
                                         f"{tipo}: the caller takes it for nothing (answer std::optional or Achado)"))
    # A query run in place with exec(): its answer is the check.
    for m in re.finditer(r"\bQSqlQuery\s+(\w+)\s*(?:\(|\{|;)", texto):
        nome = m.group(1)
        tipo, onde = primeiro_uso(texto, nome, fim_instrucao(texto, m.end()))
        if tipo == "le":
            faltas.append((linha(onde), f"the rows of '{nome}' are read without checking that its statement ran "
                                        f"(check what {nome}.exec() answers, or {nome}.isActive())"))
    # Banco::valor: only a checked variable may hold it.
    for m in re.finditer(r"(?<!QVariant )\bBanco::valor\s*\(", texto):
        fim = fim_instrucao(texto, m.end())
        atribuicao = re.search(r"(\w+)\s*=\s*$", texto[texto.rfind("\n", 0, m.start()) + 1 : m.start()])
        if not atribuicao or texto[m.end() - 1 :].startswith("(") and not re.match(r"\s*;", texto[fecha(texto, m.end() - 1) :]):
            faltas.append((linha(m.start()), "Banco::valor used at once: keep it and ask isValid() first, a failed "
                                             "read answers the same as no row"))
            continue
        tipo, onde = primeiro_uso(texto, atribuicao.group(1), fim)
        if tipo != "verifica":
            faltas.append((linha(m.start()), f"Banco::valor kept in '{atribuicao.group(1)}' is used without asking "
                                             f"{atribuicao.group(1)}.isValid() first"))
    return sorted(set(faltas))


PLANTADOS = {
    # Each planted source and whether it must be flagged.
    "QSqlQuery q = Banco::sql(\"SELECT 1 FROM T\");\nif (!q.next())\n    return {};": True,
    "QSqlQuery q = Banco::sql(\"SELECT 1 FROM T\");\nwhile (q.next())\n    r << 1;": True,
    "QSqlQuery q =\n    Banco::sql(\"SELECT A FROM T\");\nreturn q.next() ? q.value(0) : QVariant();": True,
    "QSqlQuery q = Banco::sql(\"SELECT 1\");\nif (!q.isActive())\n    return {};\nwhile (q.next())\n    ;": False,
    "QSqlQuery q = Banco::sql(\"SELECT 1\");\nif (!q.isActive() || !q.next())\n    return {};": False,
    "QSqlQuery q = Banco::sql(\"SELECT 1\");\nreturn q;": False,
    "QSqlQuery q = Banco::sql(\"SELECT 1\");\nif (!q.isActive())\n    return {};\nq = Banco::sql(\"SELECT 2\");\n"
    "while (q.next())\n    ;": True,
    "QSqlQuery q(Banco::db());\nq.prepare(\"SELECT 1\");\nq.exec();\nwhile (q.next())\n    ;": True,
    "QSqlQuery q(Banco::db());\nq.prepare(\"SELECT 1\");\nif (!q.exec())\n    return {};\nwhile (q.next())\n    ;": False,
    "return Banco::valor(\"SELECT COUNT(*) FROM T\").toInt();": True,
    "const QVariant n = Banco::valor(\"SELECT COUNT(*) FROM T\");\nreturn n.toInt();": True,
    "const QVariant n = Banco::valor(\"SELECT COUNT(*) FROM T\");\nif (!n.isValid())\n    return {};\nreturn n.toInt();":
        False,
    "bool ok = false;\nQSqlQuery q = prepara(\"SELECT 1\", {}, &ok);\nif (ok && q.next())\n    return 1;": False,
    "bool ok = false;\nQSqlQuery q = prepara(\"SELECT 1\", {}, &ok);\nif (q.next())\n    return ok;": True,
    "// QSqlQuery q = Banco::sql(\"x\"); q.next();\nconst char* s = \"q.next()\";": False,
    # A query declared auto.
    "auto q = Banco::sql(\"SELECT 1 FROM T\");\nwhile (q.next())\n    r << 1;": True,
    "auto q = Banco::sql(\"SELECT 1 FROM T\");\nif (!q.isActive())\n    return false;\nreturn q.next();": False,
    # A query handed to a helper, which reads it.
    "int conta(QSqlQuery& q)\n{\nint n = 0;\nwhile (q.next())\n    ++n;\nreturn n;\n}\n": True,
    "std::optional<int> conta(QSqlQuery& q)\n{\nif (!q.isActive())\n    return std::nullopt;\nint n = 0;\n"
    "while (q.next())\n    ++n;\nreturn n;\n}\n": False,
    # A failure answered as an empty list, from a function whose answer cannot say "failed".
    "QStringList nomes()\n{\nQSqlQuery q = Banco::sql(\"SELECT A FROM T\");\nif (!q.isActive())\n    return {};\n"
    "QStringList r;\nwhile (q.next())\n    r << q.value(0).toString();\nreturn r;\n}\n": True,
    "std::optional<QStringList> nomes()\n{\nQSqlQuery q = Banco::sql(\"SELECT A FROM T\");\nif (!q.isActive())\n"
    "    return {};\nQStringList r;\nwhile (q.next())\n    r << q.value(0).toString();\nreturn r;\n}\n": False,
    # value_or() straight on a read's answer; a parse of typed text may fold.
    "const QStringList nomes = GradeTamanhos::le().value_or(QStringList());": True,
    "const Money m = Money::parse(texto).value_or(Money());": False,
    "const QStringList nomes = GradeTamanhos::le()\n    .value_or(QStringList());": True,
    # The answer of Banco::textos taken unchecked.
    "return *Banco::textos(\"SELECT A FROM T\");": True,
    "return Banco::existe(\"SELECT 1 FROM T\").value();": True,
    "const auto r = Banco::textos(\"SELECT A FROM T\");\nif (!r)\n    return {};\nreturn *r;": False,
    # A query kept in a member.
    "m_consulta = Banco::sql(\"SELECT 1 FROM T\");\nwhile (m_consulta.next())\n    ;": True,
    "m_consulta = Banco::sql(\"SELECT 1 FROM T\");\nif (!m_consulta.isActive())\n    return;\n"
    "while (m_consulta.next())\n    ;": False,
    # Rows read straight from the call.
    "return Banco::sql(\"SELECT 1 FROM T\").next();": True,
}

# A header with an inline read, found among the files read.
CABECALHO = "inline bool ha()\n{\nQSqlQuery q = Banco::sql(\"SELECT 1 FROM T\");\nreturn q.next();\n}\n"


def arquivos(raiz):
    """Every source and header under raiz, in order."""
    return sorted(a for a in raiz.rglob("*") if a.suffix in (".cpp", ".h"))


def autoteste():
    erros = 0
    for fonte, falta in PLANTADOS.items():
        # A planted function stands as it is; statements go into one.
        inteira = re.match(r"[\w:<>]+\s+\w+\s*\([^)]*\)\s*\n\{", fonte)
        achou = bool(faltas_da_fonte(fonte if inteira else "void f()\n{\n" + fonte + "\n}\n"))
        if achou != falta:
            erros += 1
            print(f"self-test: {'missed' if falta else 'wrongly flagged'}:\n{fonte}\n")
    with tempfile.TemporaryDirectory() as pasta:
        cabecalho = pathlib.Path(pasta) / "x" / "consulta.h"
        cabecalho.parent.mkdir()
        cabecalho.write_text(CABECALHO, encoding="utf-8")
        if cabecalho not in arquivos(pathlib.Path(pasta)) or not faltas_da_fonte(CABECALHO):
            erros += 1
            print("self-test: a read in a header is missed")
    return 1 if erros else 0


def main():
    if "--autoteste" in sys.argv[1:]:
        return autoteste()
    faltas = []
    for arq in arquivos(SRC):
        rel = arq.relative_to(RAIZ)
        for linha, texto in faltas_da_fonte(arq.read_text(encoding="utf-8")):
            faltas.append(f"{rel}:{linha}: {texto}")
    for f in faltas:
        print(f)
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
