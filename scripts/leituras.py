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
    variable and asked isValid() (or isNull()) before anything else is done with it.
Comments and string literals are skipped.

Run by scripts/test.sh before the build; run it alone as scripts/leituras.py (exit status 1 and one line per
fault, file:line). --autoteste checks the checker on small planted sources.
"""

import pathlib
import re
import sys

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


def faltas_da_fonte(fonte):
    """(line, message) of every read used unchecked in one source."""
    texto = sem_literais(fonte)
    linha = lambda i: texto.count("\n", 0, i) + 1  # noqa: E731
    faltas = []
    # A query given the result of a call, where it is declared or later.
    for m in re.finditer(r"\bQSqlQuery\s+(\w+)\s*=\s*(?!\s*QSqlQuery\s*\()|(?<![\w.>:])(\w+)\s*=\s*Banco::sql\s*\(", texto):
        nome = m.group(1) or m.group(2)
        if m.group(2) and not re.search(r"\bQSqlQuery\s+" + re.escape(nome) + r"\b", texto[: m.start()]):
            continue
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
}


def autoteste():
    erros = 0
    for fonte, falta in PLANTADOS.items():
        achou = bool(faltas_da_fonte("void f()\n{\n" + fonte + "\n}\n"))
        if achou != falta:
            erros += 1
            print(f"self-test: {'missed' if falta else 'wrongly flagged'}:\n{fonte}\n")
    return 1 if erros else 0


def main():
    if "--autoteste" in sys.argv[1:]:
        return autoteste()
    faltas = []
    for arq in sorted(SRC.rglob("*.cpp")):
        rel = arq.relative_to(RAIZ)
        for linha, texto in faltas_da_fonte(arq.read_text(encoding="utf-8")):
            faltas.append(f"{rel}:{linha}: {texto}")
    for f in faltas:
        print(f)
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
