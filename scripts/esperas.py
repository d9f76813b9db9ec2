#!/usr/bin/env python3
"""Nothing that waits on the world outside the program runs while a save holds the store's write lock.

Between a save's BEGIN and its COMMIT every other terminal's save waits (and is refused after the busy timeout).
A box waits on a clerk who may walk away, a print on a print server that may hang: neither may run there. So,
in every file of src/, each scope that holds the lock is found and what it calls is listed:
  - a `Transacao` (a variable, or one made with make_unique), from its declaration to its own confirma() or
    desfaz() at the same depth, else to the end of the block it lives in;
  - a `TabelaTrabalho` (its transaction runs from the constructor to conclui()), likewise up to conclui();
  - a raw "BEGIN" statement, to the end of its block.
A scope fails when it names a box or question (Mensagem::, QMessageBox, QInputDialog), a print (Imprime...,
imprime..., SelecionaImpressora, DialogoImpressora::, MundoImpressao::, QPrinterInfo, filaPronta), a file
choice (DialogoArquivo::, QFileDialog), another process (QProcess), the event loop (processEvents, exec()), or
calls a function it was handed (a std::function parameter of the function around it): what a caller hands a
save is the caller's, and it may wait on anything. At run time Banco::podeEsperar refuses the same things; this
finds them where the tests never pass.

Run by scripts/test.sh before the build; run it alone as scripts/esperas.py (exit status 1 and one line per
fault, file:line). --lista prints every scope with the calls it makes. --autoteste checks the checker on small
planted sources.
"""

import pathlib
import re
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from donos import SRC, fecha, sem_comentarios  # noqa: E402
from leituras import sem_literais  # noqa: E402

PROIBIDOS = [
    (r"\bMensagem::\w+", "caixa de mensagem"),
    (r"\bQMessageBox\b", "caixa de mensagem"),
    (r"\bQInputDialog\b", "caixa de mensagem"),
    (r"\bImprime\w*\s*\(", "impressão"),
    (r"\bimprime\w*\s*\(", "impressão"),
    (r"\bSelecionaImpressora\s*\(", "diálogo da impressora"),
    (r"\bDialogoImpressora::\w+", "diálogo da impressora"),
    (r"\bMundoImpressao::\w+", "impressão"),
    (r"\bQPrinterInfo\b", "consulta à impressora"),
    (r"\bfilaPronta\s*\(", "consulta à fila"),
    (r"\bDialogoArquivo::\w+", "escolha de arquivo"),
    (r"\bQFileDialog\b", "escolha de arquivo"),
    (r"\bQProcess\b", "outro processo"),
    (r"\bprocessEvents\s*\(", "laço de eventos"),
    (r"(?:\.|->)exec\s*\(\s*\)", "janela modal"),
]
CHAMADA = re.compile(r"\b([A-Za-z_][\w:]*)\s*\(")
PALAVRAS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "static_cast", "const_cast",
            "reinterpret_cast", "dynamic_cast", "decltype", "QStringLiteral", "QLatin1String", "QLatin1Char"}


def fim_do_bloco(texto, i):
    """The index of the brace that closes the block holding position i."""
    nivel = 0
    for j in range(i, len(texto)):
        if texto[j] == "{":
            nivel += 1
        elif texto[j] == "}":
            if nivel == 0:
                return j
            nivel -= 1
    return len(texto)


def fim_do_escopo(texto, i, nome, fins):
    """Where the scope begun at i ends: its own fins (confirma, conclui...) at the same depth, else the block's end."""
    fim = fim_do_bloco(texto, i)
    if not nome:
        return fim
    nivel = 0
    padrao = re.compile(r"\b" + re.escape(nome) + r"\s*(?:\.|->)\s*(?:" + "|".join(fins) + r")\s*\(")
    j = i
    while j < fim:
        c = texto[j]
        if c == "{":
            nivel += 1
        elif c == "}":
            nivel -= 1
        elif nivel == 0 and c == nome[0] and padrao.match(texto, j) and (j == 0 or not texto[j - 1].isalnum()):
            return j
        j += 1
    return fim


def parametros_funcao(texto, i, aliases):
    """The function whose body holds position i: its name and the names of its std::function parameters."""
    nivel = 0
    for j in range(i, -1, -1):
        if texto[j] == "}":
            nivel += 1
        elif texto[j] == "{":
            if nivel == 0:
                antes = texto[:j].rstrip()
                antes = re.sub(r"(?:\bconst|\boverride|\bnoexcept|\bfinal|\bmutable|->\s*[\w:<>]+)\s*$", "",
                               antes).rstrip()
                if antes.endswith(")"):
                    k = antes.rfind("(")
                    prof = 0
                    for k in range(len(antes) - 1, -1, -1):
                        if antes[k] == ")":
                            prof += 1
                        elif antes[k] == "(":
                                prof -= 1
                                if prof == 0:
                                    break
                    nomes = []
                    funcao = re.search(r"(\w+)\s*$", antes[:k])
                    for p in re.split(r",(?![^<]*>)", antes[k + 1 : -1]):
                        m = re.search(r"(\w+)\s*(?:=.*)?$", p.strip())
                        if m and ("std::function" in p or any(re.search(r"\b" + a + r"\b", p) for a in aliases)):
                            nomes.append(m.group(1))
                    if nomes or not re.search(r"\[[^\]]*\]\s*\([^)]*\)$", antes):
                        return (funcao.group(1) if funcao else ""), nomes
            else:
                nivel -= 1
    return "", []


def escopos(fonte, aliases):
    """Each scope holding the lock: (index, kind, end)."""
    limpo = sem_literais(sem_comentarios(fonte))
    achados = []
    for m in re.finditer(r"\bTransacao\s+(\w+)\s*[;({]", limpo):
        achados.append((m.start(), "Transacao", fim_do_escopo(limpo, m.end(), m.group(1), ["confirma", "desfaz"])))
    for m in re.finditer(r"(\w+)\s*=\s*std::make_unique<Transacao>", limpo):
        achados.append((m.start(), "Transacao", fim_do_escopo(limpo, m.end(), None, [])))
    for m in re.finditer(r"\bTabelaTrabalho\s+(\w+)\s*[({]", limpo):
        achados.append((m.start(), "TabelaTrabalho", fim_do_escopo(limpo, m.end(), m.group(1), ["conclui"])))
    comentado = sem_comentarios(fonte)
    for m in re.finditer(r'"BEGIN(?: IMMEDIATE| DEFERRED| EXCLUSIVE)?"', comentado):
        achados.append((m.start(), "BEGIN", fim_do_bloco(limpo, m.end())))
    return limpo, sorted(achados)


def analisa(fonte, aliases):
    """(line, kind, calls, faults) per scope of one source."""
    limpo, achados = escopos(fonte, aliases)
    saida = []
    for inicio, tipo, fim in achados:
        trecho = limpo[inicio:fim]
        chamadas = sorted({c for c in CHAMADA.findall(trecho) if c not in PALAVRAS and c != tipo})
        faltas = []
        for padrao, oque in PROIBIDOS:
            for m in re.finditer(padrao, trecho):
                faltas.append((limpo.count("\n", 0, inicio + m.start()) + 1, oque + ": " + m.group(0).strip()))
        funcao, recebidas = parametros_funcao(limpo, inicio, aliases)
        chamadas_recebidas = []
        for nome in recebidas:
            if re.search(r"(?<![\w.>])" + re.escape(nome) + r"\s*\(", trecho):
                chamadas_recebidas.append((funcao, nome))
        saida.append((limpo.count("\n", 0, inicio) + 1, tipo, chamadas, faltas, chamadas_recebidas))
    return saida


def aliases_de(arquivos):
    nomes = set()
    for a in arquivos:
        for m in re.finditer(r"\busing\s+(\w+)\s*=\s*std::function<", a.read_text(encoding="utf-8")):
            nomes.add(m.group(1))
    return nomes


def fontes(raiz):
    return sorted(p for p in raiz.rglob("*") if p.suffix in (".cpp", ".h"))


def entregues(textos, funcao):
    """What the callers of `funcao` hand it, each call's whole argument list: (file, line, text)."""
    for rel, limpo in textos:
        for m in re.finditer(r"\b" + re.escape(funcao) + r"\s*\(", limpo):
            abre = limpo.index("(", m.start())
            args = limpo[abre + 1 : fecha(limpo, abre) - 1]
            # The function's own definition or declaration names the types of its parameters.
            if "std::function" in args or re.search(r"\bconst\s+\w[\w:<>]*\s*&", args):
                continue
            yield rel, limpo.count("\n", 0, m.start()) + 1, args


def verifica(raiz, lista=False):
    arquivos = fontes(raiz)
    aliases = aliases_de(arquivos)
    textos = []
    for a in arquivos:
        rel = a.relative_to(raiz.parent) if raiz.parent in a.parents else a
        textos.append((rel, sem_comentarios(a.read_text(encoding="utf-8"))))
    faltas = []
    for rel, fonte in textos:
        for linha, tipo, chamadas, f, recebidas in analisa(fonte, aliases):
            if lista:
                print(f"{rel}:{linha}: {tipo}: {', '.join(chamadas)}")
            faltas += [f"{rel}:{l}: {oque}, com a escrita da loja presa" for l, oque in f]
            # A function handed in runs inside the scope: what every caller hands is held to the same rule.
            for funcao, nome in recebidas:
                if lista:
                    print(f"{rel}:{linha}:   {nome}: o que os chamadores de {funcao} entregam")
                for origem, l, args in entregues(textos, funcao):
                    for padrao, oque in PROIBIDOS:
                        for m in re.finditer(padrao, args):
                            faltas.append(f"{origem}:{l}: {oque}: {m.group(0).strip()}, entregue a {funcao} "
                                          f"({rel}:{linha}), com a escrita da loja presa")
    return faltas


def autoteste():
    casos = {
        "caixa.cpp": ("void f() { Transacao t; if (!grava()) return; Mensagem::aviso(x); (void)t.confirma(); }", 1),
        "depois.cpp": ("void f() { { Transacao t; if (!grava() || !t.confirma()) return; } Mensagem::aviso(x); }", 0),
        "confirmada.cpp": ("void f() { Transacao t; grava(); if (!t.confirma()) return; ImprimeComposto(l, 8); }", 0),
        "recebida.cpp": ("bool baixa(const std::function<bool()>& recibo) { Transacao t; grava(); if (!recibo()) "
                         "return false; return t.confirma(); }", 0),
        "chamador.cpp": ("void g() { baixa([&l] { return ImprimeComposto(l, 8); }); baixa([] { return grava(); }); }",
                         1),
        "apelido.cpp": ("using Passo = std::function<void()>;\nvoid h(Passo passo) { Transacao t; passo(); }\n"
                        "void k() { h([] { Mensagem::aviso(x); }); }", 1),
        "lote.cpp": ("void f() { TabelaTrabalho lote(QStringLiteral(\"BARRA\")); lote.adiciona(l);\n"
                     "QProcess p; lote.conclui(); }", 1),
        "begin.cpp": ("void f() { q.exec(QStringLiteral(\"BEGIN IMMEDIATE\")); dialogo->exec(); }", 1),
        "comentario.cpp": ("void f() { Transacao t; // Mensagem::aviso(x) after\n grava(); (void)t.confirma(); }", 0),
    }
    with tempfile.TemporaryDirectory() as d:
        raiz = pathlib.Path(d) / "src"
        raiz.mkdir()
        for nome, (texto, _) in casos.items():
            (raiz / nome).write_text(texto, encoding="utf-8")
        faltas = verifica(raiz)
    ok = True
    for nome, (_, esperadas) in casos.items():
        achadas = sum(1 for f in faltas if f.startswith(f"src/{nome}:"))
        if achadas != esperadas:
            print(f"autoteste: {nome}: {achadas} faltas, esperadas {esperadas}", file=sys.stderr)
            ok = False
    return ok


def main():
    if "--autoteste" in sys.argv:
        return 0 if autoteste() else 1
    faltas = verifica(SRC, lista="--lista" in sys.argv)
    for f in faltas:
        print(f)
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
