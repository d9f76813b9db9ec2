#!/usr/bin/env python3
"""Nothing that waits on the world outside the program runs while a save holds the store's write lock.

Between a save's BEGIN and its COMMIT every other terminal's save waits (and is refused after the busy timeout).
A box waits on a clerk who may walk away, a print on a print server that may hang: neither may run there. So,
in every file of src/, each scope that holds the lock is found and what it calls is listed:
  - a `Transacao` (a variable, `auto t = Transacao(...)`, or one made with make_unique), from its declaration
    to its own confirma() or desfaz() at the same depth, else to the end of the block it lives in. An end that
    runs only on some paths does not end it: one that is the body of an `if` or `else` without braces, or one
    in an `if` condition after another test (`if (!grava() || !t.confirma()) { ... }`: when grava() fails the
    branch runs with the lock still held), whose branch is then inside the scope;
  - a `TabelaTrabalho` (its transaction runs from the constructor to conclui()), likewise up to conclui();
  - a raw "BEGIN" statement, to the end of its block.
A scope fails when it names a box or question (Mensagem::, QMessageBox, QInputDialog), a print (Imprime...,
imprime..., SelecionaImpressora, DialogoImpressora::, MundoImpressao::, QPrinterInfo, filaPronta), a file
choice (DialogoArquivo::, QFileDialog), another process (QProcess, QDesktopServices), the event loop (processEvents, exec()), or
calls a function it was handed (a std::function parameter of the function around it): what a caller hands a
save is the caller's, and it may wait on anything. Calls are followed into the functions they reach: a plain
call to a function, method or lambda variable defined in the same file (`auto mostra = [&] { ... };` before the
scope), and a qualified call (`Classe::funcao(`) to its definition anywhere in src/, at any depth; a scope
that reaches a wait through them fails naming the path. At run time Banco::podeEsperar refuses the same things; this
finds them where the tests never pass.

Another program is started only through Processo (src/common/processo.cpp), which refuses inside a save: a
QProcess started anywhere else (start() on one, QProcess::startDetached, QProcess::execute) fails too.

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
    (r"\bQDesktopServices\b", "outro programa"),
    (r"\bprocessEvents\s*\(", "laço de eventos"),
    (r"(?:\.|->)exec\s*\(\s*\)", "janela modal"),
    (r"\bQEventLoop\b", "laço de eventos"),
    (r"\bQ(?:Dialog|Menu|ProgressDialog)\b", "janela modal"),
]
# In the functions a scope's calls reach, exec() is mostly a statement's (QSqlQuery::exec): there a modal
# window is known by its class.
PROIBIDOS_SEGUIDOS = [p for p in PROIBIDOS if "exec" not in p[0]]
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


def abre_parentese(texto, j):
    """The index of the '(' left open before position j (none: -1)."""
    nivel = 0
    for k in range(j - 1, -1, -1):
        c = texto[k]
        if c in ")]":
            nivel += 1
        elif c in "([":
            if nivel == 0:
                return k if c == "(" else -1
            nivel -= 1
        elif c in "{};":
            return -1
    return -1


def fim_da_instrucao(texto, i):
    """The index just past the statement that begins at i: a braced block, or up to its ';'."""
    while i < len(texto) and texto[i].isspace():
        i += 1
    if i < len(texto) and texto[i] == "{":
        return fecha(texto, i)
    nivel = 0
    for k in range(i, len(texto)):
        c = texto[k]
        if c in "([{":
            nivel += 1
        elif c in ")]}":
            nivel -= 1
        elif c == ";" and nivel == 0:
            return k + 1
    return len(texto)


def condicional(texto, j):
    """Whether the statement holding position j runs only on some paths: the body of an if, else, for or
    while without braces."""
    k = j
    while k > 0 and texto[k - 1] not in ";{}":
        if texto[k - 1] != ")":
            k -= 1
            continue
        # A bracket pair is skipped whole; the one of an if, for or while makes the statement its body.
        nivel = 0
        abre = k - 1
        for a in range(k - 1, -1, -1):
            if texto[a] == ")":
                nivel += 1
            elif texto[a] == "(":
                nivel -= 1
                if nivel == 0:
                    abre = a
                    break
        if re.search(r"\b(?:if|for|while)\s*$", texto[:abre]):
            return True
        k = abre
    return re.match(r"\s*else\b", texto[k:j]) is not None


def fim_do_escopo(texto, i, nome, fins):
    """Where the scope begun at i ends: its own fins (confirma, conclui...) at the same depth when they run on
    every path, else the block's end."""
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
            abre = abre_parentese(texto, j)
            if abre >= 0 and re.search(r"\bif\s*$", texto[:abre]):
                condicao = texto[abre + 1 : fecha(texto, abre) - 1]
                # `if (!t.confirma())`: the branch runs after the rollback. After another test the branch
                # may run with the lock held: it belongs to the scope.
                if re.fullmatch(r"\s*!\s*" + re.escape(nome) + r"\s*(?:\.|->)\s*\w+\s*\(\s*\)\s*", condicao):
                    return j
                return fim_da_instrucao(texto, fecha(texto, abre))
            if not condicional(texto, j):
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
    for m in re.finditer(r"\bauto\s+(\w+)\s*=\s*Transacao\s*[({]", limpo):
        achados.append((m.start(), "Transacao", fim_do_escopo(limpo, m.end(), m.group(1), ["confirma", "desfaz"])))
    for m in re.finditer(r"(\w+)\s*=\s*std::make_unique<Transacao>", limpo):
        achados.append((m.start(), "Transacao", fim_do_escopo(limpo, m.end(), None, [])))
    for m in re.finditer(r"\bTabelaTrabalho\s+(\w+)\s*[({]", limpo):
        achados.append((m.start(), "TabelaTrabalho", fim_do_escopo(limpo, m.end(), m.group(1), ["conclui"])))
    comentado = sem_comentarios(fonte)
    for m in re.finditer(r'"BEGIN(?: IMMEDIATE| DEFERRED| EXCLUSIVE)?"', comentado):
        achados.append((m.start(), "BEGIN", fim_do_bloco(limpo, m.end())))
    return limpo, sorted(achados)


CHAVES = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignof", "noexcept"}


def definicoes(limpo):
    """Each function, method or lambda variable a source defines: (name as written, body start, body end)."""
    defs = []
    for m in re.finditer(r"\b(?:auto|std::function<[^;{}]*?>)\s*&?\s*(\w+)\s*=\s*\[[^\]]*\]", limpo):
        resto = re.match(r"\s*(?:\([^)]*\))?\s*(?:mutable\s*)?(?:->\s*[\w:<>*&]+\s*)?\{", limpo[m.end():])
        if resto:
            inicio = m.end() + resto.end() - 1
            defs.append((m.group(1), inicio, fecha(limpo, inicio)))
    for m in re.finditer(r"\{", limpo):
        janela = max(0, m.start() - 3000)
        antes = limpo[janela : m.start()].rstrip()
        for _ in range(3):
            antes = re.sub(r"(?:\bconst|\boverride|\bnoexcept|\bfinal|->\s*[\w:<>*&]+)\s*$", "", antes).rstrip()
        if not antes.endswith(")"):
            continue
        nivel = 0
        k = len(antes) - 1
        while k >= 0:
            if antes[k] == ")":
                nivel += 1
            elif antes[k] == "(":
                nivel -= 1
                if nivel == 0:
                    break
            k -= 1
        nome = re.search(r"([A-Za-z_~][\w:~]*)\s*$", antes[:k]) if k > 0 else None
        if not nome or nome.group(1) in CHAVES or re.search(r"[:,]\s*$", antes[: nome.start()]):
            continue
        defs.append((nome.group(1), m.start(), fecha(limpo, m.start())))
    return defs


def chamadas(trecho):
    """The calls a text makes that can be followed: plain names and qualified ones (not obj.f(), p->f())."""
    for m in re.finditer(r"(?<![\w.>:~])((?:\w+::)*[A-Za-z_]\w*)\s*\(", trecho):
        if m.group(1) not in CHAVES and m.group(1) not in PALAVRAS:
            yield m.start(), m.group(1)


class Indice:
    """Every definition of src/, and which of them wait (directly or through what they call), with the path."""

    def __init__(self, textos):
        self.defs = []  # (file, name, body)
        for rel, limpo in textos:
            for nome, inicio, fim in definicoes(limpo):
                self.defs.append((rel, nome, limpo[inicio:fim]))
        self.porNome = {}
        for i, (_, nome, _) in enumerate(self.defs):
            self.porNome.setdefault(nome.split("::")[-1], []).append(i)
        self.motivo = {}
        for i, (_, _, corpo) in enumerate(self.defs):
            for padrao, oque in PROIBIDOS_SEGUIDOS:
                m = re.search(padrao, corpo)
                if m:
                    self.motivo[i] = oque + ": " + m.group(0).strip()
                    break
        mudou = True
        while mudou:
            mudou = False
            for i, (rel, _, corpo) in enumerate(self.defs):
                if i in self.motivo:
                    continue
                for _, chamada in chamadas(corpo):
                    alvo = next((a for a in self.resolve(rel, chamada) if a in self.motivo and a != i), None)
                    if alvo is not None:
                        self.motivo[i] = self.defs[alvo][1] + " -> " + self.motivo[alvo]
                        mudou = True
                        break

    def resolve(self, rel, chamada):
        """The definitions a call may reach: a plain name in the same file, a qualified one anywhere."""
        partes = chamada.split("::")
        for i in self.porNome.get(partes[-1], []):
            arquivo, nome, _ = self.defs[i]
            if len(partes) == 1:
                if arquivo == rel:
                    yield i
            elif nome == chamada or nome.endswith("::" + chamada):
                yield i

    def espera(self, rel, chamada):
        """Why the call waits (the path to the wait), or None."""
        for i in self.resolve(rel, chamada):
            if i in self.motivo:
                return self.defs[i][1] + " -> " + self.motivo[i]
        return None


def analisa(fonte, aliases, indice=None, rel=None):
    """(line, kind, calls, faults) per scope of one source."""
    limpo, achados = escopos(fonte, aliases)
    saida = []
    for inicio, tipo, fim in achados:
        trecho = limpo[inicio:fim]
        chamadas_ = sorted({c for c in CHAMADA.findall(trecho) if c not in PALAVRAS and c != tipo})
        faltas = []
        for padrao, oque in PROIBIDOS:
            for m in re.finditer(padrao, trecho):
                faltas.append((limpo.count("\n", 0, inicio + m.start()) + 1, oque + ": " + m.group(0).strip()))
        if indice is not None:
            for pos, chamada in chamadas(trecho):
                motivo = indice.espera(rel, chamada)
                if motivo:
                    faltas.append((limpo.count("\n", 0, inicio + pos) + 1, "por " + motivo))
        funcao, recebidas = parametros_funcao(limpo, inicio, aliases)
        chamadas_recebidas = []
        for nome in recebidas:
            if re.search(r"(?<![\w.>])" + re.escape(nome) + r"\s*\(", trecho):
                chamadas_recebidas.append((funcao, nome))
        saida.append((limpo.count("\n", 0, inicio) + 1, tipo, chamadas_, faltas, chamadas_recebidas))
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


def processos_soltos(rel, limpo):
    """Programs started other than through Processo: (line, text)."""
    if str(rel).replace("\\", "/").endswith("common/processo.cpp"):
        return
    nomes = set(re.findall(r"\bQProcess\s*\*?\s*(\w+)\s*[;({=]", limpo))
    nomes |= set(re.findall(r"(\w+)\s*=\s*new\s+QProcess\b", limpo))
    for m in re.finditer(r"\bQProcess::(?:startDetached|execute)\s*\(|\b(\w+)\s*(?:\.|->)\s*start\s*\(", limpo):
        if m.group(1) is None or m.group(1) in nomes:
            yield limpo.count("\n", 0, m.start()) + 1, m.group(0).strip()


def verifica(raiz, lista=False):
    arquivos = fontes(raiz)
    aliases = aliases_de(arquivos)
    textos = []
    for a in arquivos:
        rel = a.relative_to(raiz.parent) if raiz.parent in a.parents else a
        textos.append((rel, sem_comentarios(a.read_text(encoding="utf-8"))))
    faltas = []
    indice = Indice([(rel, sem_literais(fonte)) for rel, fonte in textos])
    for rel, fonte in textos:
        for linha, texto in processos_soltos(rel, sem_literais(fonte)):
            faltas.append(f"{rel}:{linha}: outro processo fora de Processo: {texto}")
        for linha, tipo, chamadas_, f, recebidas in analisa(fonte, aliases, indice, rel):
            if lista:
                print(f"{rel}:{linha}: {tipo}: {', '.join(chamadas_)}")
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
        "ajudante.cpp": ("namespace { void avisa() { Mensagem::aviso(x); } }\n"
                         "void f() { Transacao t; avisa(); (void)t.confirma(); }", 1),
        "marca.cpp": ("void espera() { QEventLoop laco; laco.exec(); }\nvoid Recibo::marca() { espera(); }\n"
                      "void f() { Transacao t; marca(); (void)t.confirma(); }", 1),
        "outroarquivo.cpp": ("void Aviso::mostra() { QCoreApplication::processEvents(); }", 0),
        "qualificado.cpp": ("void f() { Transacao t; Aviso::mostra(); (void)t.confirma(); }", 1),
        "lambda.cpp": ("void f() { auto mostra = [&] { Mensagem::aviso(x); };\n"
                       "Transacao t; mostra(); (void)t.confirma(); }", 1),
        "auto.cpp": ("void f() { auto t = Transacao(); grava(); Mensagem::aviso(x); (void)t.confirma(); }", 1),
        "cedo.cpp": ("bool f() { Transacao t; if (nada) return t.confirma(); Mensagem::aviso(x); "
                     "return t.confirma(); }", 1),
        "falha.cpp": ("bool f() { Transacao t; if (!grava() || !t.confirma()) { Mensagem::aviso(x); return false; }\n"
                      "return true; }", 1),
        "desfeita.cpp": ("bool f() { Transacao t; grava(); if (!t.confirma()) { Mensagem::aviso(x); return false; }\n"
                         "return true; }", 0),
        "processo.cpp": ("void f() { QProcess lp; lp.start(x, a); QTimer t; t.start(); }\n"
                         "void g() { QProcess::startDetached(x); }", 2),
        "navegador.cpp": ("void f() { Transacao t; QDesktopServices::openUrl(u); (void)t.confirma(); }", 1),
        "consulta.cpp": ("bool le() { QSqlQuery q; return q.exec(); }\nvoid f() { Transacao t; le(); "
                         "(void)t.confirma(); }", 0),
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
