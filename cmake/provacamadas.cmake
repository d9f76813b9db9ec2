# Proves that the rules cannot reach window or print code: sources planted as a rules file is compiled
# (the include paths of a rules library, given as INCLUDES joined with "|", then Qt's, QT_INCLUDES, as the
# compiler gets them) that include a window header, a print header or a header of Qt Gui, Qt Widgets or Qt
# Print Support do not compile, while the headers the rules do use compile with the same paths; and
# scripts/camadas.py finds no include in a rules or core file that the compiler would take from beside it
# (see below). Run by CTest (tests/CMakeLists.txt, test "camadas").
# QT_INCLUDES holds the folders of every Qt module, not only the rules' own: Qt's include folder, on every
# rules library's paths, reaches any module as <QtGui/...>, and only the barrier stops it. So the Qt headers
# planted are first shown to compile with the barrier left out: a refusal below is the barrier's, never a
# header the compiler could not find.
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" includes_qt "${QT_INCLUDES}")
set(opcoes -std=c++20 -fsyntax-only -fPIC -DQT_NO_KEYWORDS)
set(opcoes_sem_barreira ${opcoes})
foreach(i ${includes})
  list(APPEND opcoes -I${i})
  if(NOT i MATCHES "/regras/barreira$")
    list(APPEND opcoes_sem_barreira -I${i})
  endif()
endforeach()
foreach(i ${includes_qt})
  # The compiler's own folders stay where it keeps them (given again, #include_next in the C++ library fails).
  if(i MATCHES "^/usr(/local)?/include/?$")
    continue()
  endif()
  list(APPEND opcoes -isystem ${i})
  list(APPEND opcoes_sem_barreira -isystem ${i})
endforeach()
file(MAKE_DIRECTORY ${PASTA})

set(erros "")
function(prova nome esperado texto)
  file(WRITE ${PASTA}/${nome}.cpp "${texto}\nint main() { return 0; }\n")
  if(esperado STREQUAL "compila_sem_barreira")
    execute_process(COMMAND ${COMPILADOR} ${opcoes_sem_barreira} ${PASTA}/${nome}.cpp RESULT_VARIABLE r OUTPUT_QUIET
                    ERROR_VARIABLE saida)
    if(NOT r EQUAL 0)
      list(APPEND erros "${nome}: sem a barreira devia compilar e não compilou (a prova não provaria nada):\n${saida}")
    endif()
    set(erros "${erros}" PARENT_SCOPE)
    return()
  endif()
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
set(planta_qt "#include <QtWidgets/QMessageBox>\n#include <QtPrintSupport/QPrinter>\n#include <QtGui/QDesktopServices>\n#include <QtGui/QImage>\n#include <QDesktopServices>\n#include <QMessageBox>")
prova(qt_sem_barreira compila_sem_barreira "${planta_qt}")
prova(qmessagebox recusa "#include <QMessageBox>")
prova(qtwidgets recusa "#include <QtWidgets/QMessageBox>")
prova(qprinter recusa "#include <QPrinter>")
prova(qtprintsupport recusa "#include <QtPrintSupport/QPrinter>")
prova(qdesktopservices recusa "#include <QDesktopServices>")
prova(qtgui recusa "#include <QtGui/QDesktopServices>")
prova(qimage recusa "#include <QtGui/QImage>")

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
