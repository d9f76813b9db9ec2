#!/usr/bin/env python3
"""What the rules libraries call, by the symbols their objects leave for the linker.

A rules library (records, tables, calculations, report filling) runs inside a save, or under one: it waits on
nothing outside the program and keeps no file of its own. The code scan (scripts/esperas.py) follows calls by
reading; a call it cannot follow (an unqualified helper, a hook given at start-up, a template) still ends up
as an undefined symbol of the object that makes it. So every object of every rules library is read with
`nm -C -u`, and a symbol of this short list fails the build:
  - QDialog::exec, QEventLoop: a modal window or an event loop, a wait on the clerk;
  - system, popen: another program, a wait on it;
  - QFile (made or opened), QSaveFile, QLockFile, QSettings: a file or a setting of its own;
  - QDesktopServices: another program.
The store's own files (the lock of the writes, the files written for the clerk) are kept by nucleo, and
another program is started only through Processo: nucleo is not a rules library and is not read here. A rules
library whose job is a file (the backup) is allowed that one symbol by name (PERMITIDOS), nothing else.

    simbolos.py --nm NM ARCHIVE...        the archives (or objects) of the rules libraries
    simbolos.py --autoteste --nm NM --compilador CXX --includes DIR|DIR...
                                          compiles a planted object that calls each of them, and shows the
                                          check names every one, and a clean one passes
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
    (r"^QEventLoop::", "laço de eventos"),
    (r"^system$", "outro programa"),
    (r"^popen$", "outro programa"),
    (r"^QFile::(?:QFile|open)\(", "arquivo próprio"),
    (r"^QSaveFile::", "arquivo próprio"),
    (r"^QLockFile::", "arquivo próprio"),
    (r"^QSettings::", "configuração própria"),
    (r"^QDesktopServices::", "outro programa"),
]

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


def confere(nm, arquivos):
    erros = []
    for arquivo in arquivos:
        permitidos = PERMITIDOS.get(pathlib.Path(arquivo).name, [])
        for membro, simbolo in indefinidos(nm, arquivo):
            if any(re.search(p, simbolo) for p in permitidos):
                continue
            for padrao, motivo in PROIBIDOS:
                if re.search(padrao, simbolo):
                    onde = f"{arquivo}({membro})" if membro else str(arquivo)
                    erros.append(f"{onde}: {simbolo} ({motivo}: uma regra não espera nada fora do programa)")
    return erros


PLANTADO = r"""
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QDialog>
#include <cstdio>
#include <cstdlib>
#include <memory>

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
    return r;
}
"""

LIMPO = r"""
#include <QtCore/QString>
#include <QtCore/QFileInfo>

int limpo() { return int(QFileInfo(QStringLiteral("x")).size()) + QString::number(3).size(); }
"""


def autoteste(nm, compilador, includes):
    falhas = []
    with tempfile.TemporaryDirectory() as pasta:
        pasta = pathlib.Path(pasta)
        opcoes = ["-std=c++20", "-fPIC", "-c", "-O0", "-DQT_NO_KEYWORDS"]
        for i in includes:
            opcoes += ["-isystem", i]
        objetos = {}
        for nome, texto in (("plantado", PLANTADO), ("limpo", LIMPO)):
            fonte = pasta / f"{nome}.cpp"
            fonte.write_text(texto)
            objeto = pasta / f"{nome}.o"
            r = subprocess.run([compilador, *opcoes, str(fonte), "-o", str(objeto)], capture_output=True, text=True)
            if r.returncode != 0:
                return [f"autoteste: {nome}.cpp não compilou:\n{r.stderr}"]
            objetos[nome] = objeto
        # Also inside an archive, as the rules libraries are.
        arquivo = pasta / "libplantado.a"
        subprocess.run(["ar", "rcs", str(arquivo), str(objetos["plantado"])], check=True)
        for alvo in (objetos["plantado"], arquivo):
            achados = confere(nm, [alvo])
            for padrao, motivo in PROIBIDOS:
                if not any(re.search(padrao, a.split(": ", 1)[1].split(" (")[0]) for a in achados):
                    falhas.append(f"autoteste: {alvo.name}: {padrao} ({motivo}) não foi achado")
        achados = confere(nm, [objetos["limpo"]])
        if achados:
            falhas.append("autoteste: limpo.o acusado: " + "; ".join(achados))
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
        while args:
            a = args.pop(0)
            if a == "--compilador":
                compilador = args.pop(0)
            elif a == "--includes":
                includes = [i for i in args.pop(0).split("|") if i]
        falhas = autoteste(nm, compilador, includes)
        for f in falhas:
            print(f)
        if not falhas:
            print(f"simbolos.py --autoteste: {len(PROIBIDOS)} proibidos achados num objeto plantado")
        return 1 if falhas else 0
    erros = confere(nm, [pathlib.Path(a) for a in args])
    for e in erros:
        print(e)
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
