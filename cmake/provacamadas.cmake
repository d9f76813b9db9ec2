# Proves that the rules cannot reach window or print code: sources planted as a rules file is compiled
# (the include paths of a rules library, given as INCLUDES joined with "|") that include a window header,
# a print header or a header of Qt Widgets or Qt Print Support do not compile, while the headers the rules
# do use compile with the same paths; and scripts/camadas.py finds no include in a rules or core file that the
# compiler would take from beside it (see below). Run by CTest (tests/CMakeLists.txt, test "camadas").
string(REPLACE "|" ";" includes "${INCLUDES}")
set(opcoes -std=c++20 -fsyntax-only -fPIC -DQT_NO_KEYWORDS)
foreach(i ${includes})
  list(APPEND opcoes -I${i})
endforeach()
file(MAKE_DIRECTORY ${PASTA})

set(erros "")
function(prova nome esperado texto)
  file(WRITE ${PASTA}/${nome}.cpp "${texto}\nint main() { return 0; }\n")
  execute_process(COMMAND ${COMPILADOR} ${opcoes} ${PASTA}/${nome}.cpp RESULT_VARIABLE r OUTPUT_QUIET
                  ERROR_VARIABLE saida)
  if(esperado STREQUAL "compila" AND NOT r EQUAL 0)
    list(APPEND erros "${nome}: devia compilar e não compilou:\n${saida}")
  elseif(esperado STREQUAL "recusa" AND r EQUAL 0)
    list(APPEND erros "${nome}: uma regra alcançou código de janela ou de impressão")
  endif()
  set(erros "${erros}" PARENT_SCOPE)
endfunction()

prova(regras compila "#include \"stock/movimento.h\"\n#include \"common/banco.h\"\n#include <QSqlQuery>")
prova(caixa recusa "#include \"common/mensagem.h\"")
prova(janela_de_outra_pasta recusa "#include \"stock/entrada.h\"")
prova(relatorio recusa "#include \"common/impressao/impressao.h\"")
prova(qmessagebox recusa "#include <QMessageBox>")
prova(qtwidgets recusa "#include <QtWidgets/QMessageBox>")
prova(qprinter recusa "#include <QPrinter>")
prova(qtprintsupport recusa "#include <QtPrintSupport/QPrinter>")

# The compiler looks for `#include "x.h"` in the including file's folder before any include path, and the
# window headers of a subsystem lie beside its rules files: scripts/camadas.py refuses, in every source and
# header of nucleo and of the rules libraries (FONTES, as the build lists them), an include that is not a
# header of the rules' tree (ARVORE) by its full path, after checking itself on planted files.
foreach(args "--autoteste" "--fontes;${FONTES};--arvore;${ARVORE};--gerados;${GERADOS};--pastas;${PASTAS}")
  execute_process(COMMAND ${PYTHON} ${VERIFICADOR} ${args} RESULT_VARIABLE r OUTPUT_VARIABLE saida
                  ERROR_VARIABLE saida)
  message(STATUS "${saida}")
  if(NOT r EQUAL 0)
    list(APPEND erros "camadas.py ${args}:\n${saida}")
  endif()
endforeach()

if(erros)
  string(JOIN "\n" texto ${erros})
  message(FATAL_ERROR "${texto}")
endif()
message(STATUS "camadas: as regras não alcançam janelas nem impressão")
