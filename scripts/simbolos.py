#!/usr/bin/env python3
"""What the rules libraries, nucleo and the windows call, by the symbols their objects leave for the linker.

A rules library (records, tables, calculations, report filling) runs inside a save, or under one: it waits on
nothing outside the program and keeps no file of its own. Nor does nucleo, which every rules library builds on,
except in the files whose job it is. The code scan (scripts/esperas.py) follows calls by reading; a call it
cannot follow (an unqualified helper, a hook given at start-up, a function pointer, a template, a file opened by
a name the scan does not know) still ends up as an undefined symbol of the object that makes it. So every object
is read with `nm -C -u`, and a symbol of this short list fails the build:
  - QDialog, QMessageBox, QEventLoop: a modal window, a box or an event loop, a wait on the clerk;
  - system, popen, exec*, posix_spawn, QProcess, QDesktopServices: another program, a wait on it;
  - fopen, open, the file streams, QFile (made or opened), QSaveFile, QLockFile, QSettings: a file or a setting
    of its own (whose close would drop SQLite's locks, were it one of the store's).
  --regras ARCHIVE...   the rules libraries: none of them, but what a library's own job is (PERMITIDOS, by
                        archive: the backup copies the store's files);
  --nucleo ARCHIVE...   nucleo: none of them, but in the files whose job it is (PERMITIDOS_NUCLEO, by object: the
                        store's files module, the writer of a file the clerk chose, the mount table's reader,
                        the one door to another program). Those files are compiled alone (no unity batch), so
                        that the allowance covers no other file;
  --janelas ARCHIVE...  the windows libraries: QMessageBox's boxes (its static functions) only in the message
                        module (common/mensagem.cpp), where the test kit's answerer and the write lock's refusal
                        see every one.
Archives given before any of these are rules libraries. Window code and Qt Gui in a rules library or nucleo are
caught by the linker: each is linked on its own into a shared object with --no-undefined against only the
libraries it declares (src/CMakeLists.txt), so a window function declared by hand fails the link by its name.

    simbolos.py --nm NM [--regras] ARCHIVE... [--nucleo ARCHIVE...] [--janelas ARCHIVE...]
    simbolos.py --autoteste --nm NM --compilador CXX --includes DIR|DIR... [--qtcore LIBRARY]
                                          compiles planted objects that make each call (the rules', nucleo's
                                          helpers' and a window's), shows the check names every one, that an
                                          allowance covers its own file alone, that a window function declared
                                          by hand fails a link with --no-undefined by its name, and that the
                                          clean ones pass
Exit status 1 and one line per symbol found: archive(member): symbol (what it is).
"""

import os
import pathlib
import re
import subprocess
import sys
import tempfile

# A virtual call (exec() on a dialog, open() on a file) goes through the object's table and leaves no symbol of
# its own: the class is caught by its constructor, which making one leaves.
PROIBIDOS = [
    (r"^QDialog::", "janela modal"),
    (r"^QMessageBox::", "caixa de mensagem"),
    (r"^QEventLoop::", "laço de eventos"),
    (r"^system$", "outro programa"),
    (r"^popen$", "outro programa"),
    (r"^(?:execl|execle|execlp|execv|execve|execvp|execvpe|fexecve|posix_spawnp?)$", "outro programa"),
    (r"^QProcess::", "outro programa"),
    (r"^(?:fopen|fopen64|freopen|freopen64)$", "arquivo próprio"),
    (r"^(?:open|open64|openat|openat64|creat|creat64)$", "arquivo próprio"),
    (r"^std::basic_(?:ofstream|ifstream|fstream|filebuf)<", "arquivo próprio"),
    (r"^QFile::(?:QFile|open)\(", "arquivo próprio"),
    (r"^QSaveFile::", "arquivo próprio"),
    (r"^QLockFile::", "arquivo próprio"),
    (r"^QSettings::", "configuração própria"),
    (r"^QDesktopServices::", "outro programa"),
]

# A window's boxes go through the message module alone (Mensagem): its answerer in the tests, the refusal while
# the write lock is held.
CAIXAS = [(r"^QMessageBox::(?:question|information|warning|critical|about|aboutQt)\(", "caixa fora de Mensagem")]
CAIXAS_PERMITIDAS = {"mensagem.cpp.o"}

ARQUIVO_PROPRIO = [
    r"^QFile::(?:QFile|open)\(",
    r"^QSaveFile::",
    r"^(?:open|open64|openat|openat64)$",
]
# nucleo's files whose job is a file or another program, by object (each compiled alone).
PERMITIDOS_NUCLEO = {
    # The store's files: its marks, its pictures, the files written beside it.
    "arquivosdaloja.cpp.o": ARQUIVO_PROPRIO,
    # The file the clerk chose (a report saved as PDF or spreadsheet), written whole or not at all.
    "gravacaoarquivo.cpp.o": ARQUIVO_PROPRIO,
    # The mount table, read to tell a network drive.
    "sqlite.cpp.o": [r"^QFile::(?:QFile|open)\("],
    # The one door to another program, which refuses while the write lock is held.
    "processo.cpp.o": [r"^QProcess::"],
}

# What a library's own job is, by its archive's name: the backup (shell_regras) copies the store's files, never
# inside a save (a copy of the database itself goes through SQLite's online backup).
PERMITIDOS = {
    "libshell_regras.a": [r"^QFile::QFile\(QString const&\)$"],
}


def indefinidos(nm, arquivo):
    """(member, symbol) for every undefined symbol of the archive or object, demangled."""
    saida = subprocess.run([nm, "-C", "-u", "-A", str(arquivo)], capture_output=True, text=True)
    if saida.returncode != 0:
        raise RuntimeError(f"{nm} {arquivo}: {saida.stderr.strip()}")
    simbolos = []
    for linha in saida.stdout.splitlines():
        # "libx.a:member.o:                 U symbol" (an object alone: "x.o:                 U symbol")
        m = re.match(r"^(.*?):\s+U\s+(.+)$", linha)
        if not m:
            continue
        origem = m.group(1)
        membro = origem.split(":", 1)[1] if ":" in origem else ""
        simbolo = m.group(2).strip()
        # Versioned names of a shared object (system@GLIBC_2.2.5) are the same call.
        simbolo = re.sub(r"@+[A-Za-z0-9_.]+$", "", simbolo)
        simbolos.append((membro, simbolo))
    return simbolos


def confere(nm, arquivos, tipo="regras"):
    """tipo: "regras", "nucleo" or "janelas" (see the module's text)."""
    erros = []
    proibidos = CAIXAS if tipo == "janelas" else PROIBIDOS
    explicacao = {
        "regras": "uma regra não espera nada fora do programa",
        "nucleo": "o núcleo só abre arquivos e outros programas nos módulos que são para isso",
        "janelas": "as caixas passam por Mensagem (common/mensagem.h)",
    }[tipo]
    for arquivo in arquivos:
        permitidos_arquivo = PERMITIDOS.get(pathlib.Path(arquivo).name, []) if tipo == "regras" else []
        for membro, simbolo in indefinidos(nm, arquivo):
            objeto = membro or pathlib.Path(arquivo).name
            if tipo == "janelas" and objeto in CAIXAS_PERMITIDAS:
                continue
            permitidos = permitidos_arquivo + (PERMITIDOS_NUCLEO.get(objeto, []) if tipo == "nucleo" else [])
            if any(re.search(p, simbolo) for p in permitidos):
                continue
            for padrao, motivo in proibidos:
                if re.search(padrao, simbolo):
                    onde = f"{arquivo}({membro})" if membro else str(arquivo)
                    erros.append(f"{onde}: {simbolo} ({motivo}: {explicacao})")
    return erros


PLANTADO = r"""
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtCore/QProcess>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {
void ajuda(QDialog& d) { d.exec(); }
}

// Each alone, as a rules file would slip it in: a qualified exec, a lock, a file saved whole.
int soExec(QDialog& d) { return d.QDialog::exec(); }
bool soTrava(QLockFile& trava) { return trava.tryLock(); }
bool soSalva(QSaveFile& f) { return f.commit(); }

int plantado()
{
    QDialog d;
    ajuda(d);
    QEventLoop laco;
    laco.exec();
    int r = std::system("sleep 1");
    if (FILE* f = popen("true", "r"))
        pclose(f);
    auto arquivo = std::make_unique<QFile>(QStringLiteral("x"));
    r += arquivo->open(QIODevice::WriteOnly);
    QSettings ajustes(QStringLiteral("x.ini"), QSettings::IniFormat);
    ajustes.setValue(QStringLiteral("a"), 1);
    r += QDesktopServices::openUrl(QUrl());
    r += QMessageBox::question(nullptr, QStringLiteral("x"), QStringLiteral("y"));
    if (r < 0)
        execlp("true", "true", nullptr);
    QProcess processo;
    processo.start(QStringLiteral("true"));
    if (FILE* f = std::fopen("x", "w"))
        std::fclose(f);
    r += ::open("x", O_RDONLY);
    std::ofstream saida("x");
    saida << r;
    return r;
}
"""

LIMPO = r"""
#include <QtCore/QString>
#include <QtCore/QFileInfo>

int limpo() { return int(QFileInfo(QStringLiteral("x")).size()) + QString::number(3).size(); }
"""

# What the same calls look like in the other places: a helper of nucleo that opens a file of the data folder by
# a spelling no scan of the text knows, and hands std::system out through a pointer, and another that turns an
# event loop; the same file under the name of the store's files module, where the file is its job.
AJUDANTE_NUCLEO = r"""
#include <QtCore/QFile>
#include <QtCore/QString>
#include <cstdlib>

using Executa = int (*)(const char*);
Executa executa = &std::system;

qint64 tamanhoDoArquivo(const QString& pasta)
{
    QFile Arquivo(pasta + QStringLiteral("/tavra.db"));
    return Arquivo.open(QIODevice::ReadOnly) ? Arquivo.size() : -1;
}
"""

LACO_NUCLEO = r"""
#include <QtCore/QEventLoop>

void esperaUmPouco()
{
    QEventLoop laco;
    laco.processEvents();
}
"""

# A window (the exchange) that asks through QMessageBox directly; the message module itself may.
CAIXA_JANELA = r"""
#include <QtWidgets/QMessageBox>

bool confirmaTroca(QWidget* janela)
{
    return QMessageBox::question(janela, QStringLiteral("Troca"), QStringLiteral("Confirma?")) == QMessageBox::Yes;
}
"""

# A window function declared by hand in a rules file, where no window header can be included.
DECLARADA_A_MAO = r"""
#include <QtCore/QString>

namespace tavra {
struct Mensagem
{
    static void aviso(const QString& texto);
};
}

void avisaDaRegra() { tavra::Mensagem::aviso(QStringLiteral("x")); }
"""


def compila(compilador, opcoes, pasta, nome, texto):
    fonte = pasta / f"{nome}.cpp"
    fonte.write_text(texto)
    objeto = pasta / f"{nome}.cpp.o"
    r = subprocess.run([compilador, *opcoes, str(fonte), "-o", str(objeto)], capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"autoteste: {nome}.cpp não compilou:\n{r.stderr}")
    return objeto


def arquiva(pasta, nome, objetos):
    arquivo = pasta / nome
    subprocess.run(["ar", "rcs", str(arquivo), *map(str, objetos)], check=True)
    return arquivo


def achou(achados, padrao):
    return any(re.search(padrao, a.split(": ", 1)[1].split(" (")[0]) for a in achados)


def autoteste(nm, compilador, includes, qtcore=None):
    falhas = []
    with tempfile.TemporaryDirectory() as pasta:
        pasta = pathlib.Path(pasta)
        opcoes = ["-std=c++20", "-fPIC", "-c", "-O0", "-DQT_NO_KEYWORDS"]
        for i in includes:
            opcoes += ["-isystem", i]
        try:
            plantado = compila(compilador, opcoes, pasta, "plantado", PLANTADO)
            limpo = compila(compilador, opcoes, pasta, "limpo", LIMPO)
            ajudante = compila(compilador, opcoes, pasta, "ajudante", AJUDANTE_NUCLEO)
            laco = compila(compilador, opcoes, pasta, "laco", LACO_NUCLEO)
            (pasta / "modulo").mkdir()
            arquivos_loja = compila(compilador, opcoes, pasta / "modulo", "arquivosdaloja", AJUDANTE_NUCLEO)
            troca = compila(compilador, opcoes, pasta, "troca", CAIXA_JANELA)
            (pasta / "mensagens").mkdir()
            mensagem = compila(compilador, opcoes, pasta / "mensagens", "mensagem", CAIXA_JANELA)
            a_mao = compila(compilador, opcoes, pasta, "amao", DECLARADA_A_MAO)
        except RuntimeError as e:
            return [str(e)]

        # The rules: every call of the list, alone and inside an archive, as the rules libraries are.
        for alvo in (plantado, arquiva(pasta, "libplantado.a", [plantado])):
            achados = confere(nm, [alvo])
            for padrao, motivo in PROIBIDOS:
                if not achou(achados, padrao):
                    falhas.append(f"autoteste: {alvo.name}: {padrao} ({motivo}) não foi achado")
        achados = confere(nm, [limpo])
        if achados:
            falhas.append("autoteste: limpo.o acusado: " + "; ".join(achados))

        # nucleo: the helper's file and its std::system, the event loop; the store's files module may open it.
        nucleo = arquiva(pasta, "libnucleo.a", [ajudante, laco, arquivos_loja, limpo])
        achados = confere(nm, [nucleo], "nucleo")
        esperados = [("ajudante.cpp.o", r"^QFile::QFile\("), ("ajudante.cpp.o", r"^QFile::open\("),
                     ("ajudante.cpp.o", r"^system$"), ("laco.cpp.o", r"^QEventLoop::")]
        for objeto, padrao in esperados:
            if not any(f"({objeto})" in a and achou([a], padrao) for a in achados):
                falhas.append(f"autoteste: núcleo: {padrao} em {objeto} não foi achado")
        if any("(arquivosdaloja.cpp.o): QFile" in a for a in achados):
            falhas.append("autoteste: núcleo: o arquivo aberto pelo módulo dos arquivos da loja foi acusado")
        if not any("(arquivosdaloja.cpp.o): system" in a for a in achados):
            falhas.append("autoteste: núcleo: a permissão do módulo dos arquivos cobriu mais que arquivos")

        # The windows: a box asked directly, outside the message module.
        janelas = arquiva(pasta, "libsalesreports.a", [troca, limpo])
        modulo = arquiva(pasta, "libcommon.a", [mensagem])
        achados = confere(nm, [janelas, modulo], "janelas")
        if not any("(troca.cpp.o): QMessageBox::question" in a for a in achados):
            falhas.append("autoteste: janelas: QMessageBox::question em troca.cpp.o não foi achado")
        if any("mensagem.cpp.o" in a for a in achados):
            falhas.append("autoteste: janelas: o módulo de mensagens foi acusado")

        # The linker: a rules object linked on its own with --no-undefined names the window function it lacks.
        ligacao = [compilador, "-shared", "-Wl,--no-undefined"]
        extra = [qtcore] if qtcore else []
        r = subprocess.run([*ligacao, str(a_mao), *extra, "-o", str(pasta / "amao.so")], capture_output=True,
                           text=True)
        if r.returncode == 0 or "tavra::Mensagem::aviso" not in r.stderr:
            falhas.append("autoteste: a ligação de amao.o com --no-undefined não recusou tavra::Mensagem::aviso")
        if qtcore:
            r = subprocess.run([*ligacao, str(limpo), *extra, "-o", str(pasta / "limpo.so")], capture_output=True,
                               text=True)
            if r.returncode != 0:
                falhas.append(f"autoteste: limpo.o não ligou com --no-undefined:\n{r.stderr}")
    return falhas


def main():
    args = sys.argv[1:]
    nm = "nm"
    if "--nm" in args:
        i = args.index("--nm")
        nm = args[i + 1]
        del args[i : i + 2]
    if "--autoteste" in args:
        args.remove("--autoteste")
        compilador = os.environ.get("CXX", "c++")
        includes = []
        qtcore = None
        while args:
            a = args.pop(0)
            if a == "--compilador":
                compilador = args.pop(0)
            elif a == "--includes":
                includes = [i for i in args.pop(0).split("|") if i]
            elif a == "--qtcore":
                qtcore = args.pop(0)
        falhas = autoteste(nm, compilador, includes, qtcore)
        for f in falhas:
            print(f)
        if not falhas:
            print(f"simbolos.py --autoteste: {len(PROIBIDOS)} proibidos achados num objeto plantado; os do núcleo, a "
                  "caixa de uma janela e a função de janela declarada à mão também")
        return 1 if falhas else 0
    grupos = {"regras": [], "nucleo": [], "janelas": []}
    atual = "regras"
    for a in args:
        if a in ("--regras", "--nucleo", "--janelas"):
            atual = a[2:]
        else:
            grupos[atual].append(pathlib.Path(a))
    erros = []
    for tipo, arquivos in grupos.items():
        erros += confere(nm, arquivos, tipo)
    for e in erros:
        print(e)
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
