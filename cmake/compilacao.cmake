# How the targets are compiled quickly: moc only where a target declares Qt meta-objects; tests without
# optimisation; optionally one precompiled header per kind of code, shared between the targets of that kind.
#
# The precompiled headers are off unless TAVRA_PCH=ON: on the virtual machines the project is built and
# tested on, mapping a header of 160 to 270 MB costs each file seconds of system time, and a clean build
# took 8 min with them against 4 min 35 s without (8 jobs, see bench/README.md). On a machine where
# memory is cheap to map they may pay.
#
# A precompiled header is only used with the flags and definitions it was built with (GCC silently
# re-reads the headers otherwise; CMake adds -Winvalid-pch, so with -Werror a mismatch stops the build).
# Hence three kinds, each built once by its host target and reused by the rest:
#   regras  - Qt Core and Sql (host nucleo): every rules library;
#   janelas - plus Gui and Widgets (host common): the windows libraries, the program, the benchmarks;
#   testes  - plus Test, at -O0 (host testkit): every test.
option(TAVRA_PCH "Precompiled headers shared between the libraries of one kind" OFF)

set(TAVRA_PCH_REGRAS
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
  <QRegularExpression> <QSet> <QString> <QStringList> <QVariant> <QSqlDatabase> <QSqlError> <QSqlQuery>
  <QSqlRecord>
  <algorithm> <functional> <memory> <optional> <vector>)
set(TAVRA_PCH_JANELAS ${TAVRA_PCH_REGRAS}
  <QAbstractTableModel> <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHeaderView>
  <QKeyEvent> <QLabel> <QLineEdit> <QMainWindow> <QMenuBar> <QPainter> <QPlainTextEdit> <QPointer>
  <QPushButton> <QRadioButton> <QStyle> <QTableView> <QTableWidget> <QTabWidget> <QTimer> <QWidget>)
set(TAVRA_PCH_TESTES ${TAVRA_PCH_JANELAS} <QTest> <QTemporaryDir> <QProcess>)

# Qt Test defines the folders of each test program as macros that its own header reads; they differ
# from one test to the next and would keep the tests from sharing one precompiled header. Without them
# QFINDTESTDATA looks beside the test's source file, where our test data lives.
set(TAVRA_OPCOES_TESTES -O0 -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)

# tavra_pch(TARGET KIND): TARGET compiles with the precompiled header of KIND (regras, janelas, testes).
function(tavra_pch target kind)
  if(NOT TAVRA_PCH OR CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  if(kind STREQUAL "regras")
    set(host nucleo)
  elseif(kind STREQUAL "janelas")
    set(host common)
  elseif(kind STREQUAL "testes")
    set(host testkit)
  else()
    message(FATAL_ERROR "tavra_pch: unknown kind ${kind}")
  endif()
  get_target_property(tipo ${target} TYPE)
  if(tipo STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  if(target STREQUAL host)
    string(TOUPPER ${kind} k)
    target_precompile_headers(${target} PRIVATE ${TAVRA_PCH_${k}})
  else()
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()

# tavra_automoc(DIR): turns AUTOMOC on for each target defined under DIR (and its subfolders) whose files
# declare a Q_OBJECT, Q_GADGET or Q_NAMESPACE; the others run no moc and compile no empty moc file.
function(tavra_automoc dir)
  get_property(alvos DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(alvo ${alvos})
    get_target_property(tipo ${alvo} TYPE)
    if(tipo STREQUAL "INTERFACE_LIBRARY" OR tipo STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(fontes ${alvo} SOURCES)
    get_target_property(pasta ${alvo} SOURCE_DIR)
    set(moc OFF)
    foreach(f ${fontes})
      if(NOT f MATCHES "\\.(h|cpp)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${pasta})
      if(EXISTS ${f})
        file(STRINGS ${f} achados REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
        if(achados)
          set(moc ON)
          break()
        endif()
      endif()
    endforeach()
    set_target_properties(${alvo} PROPERTIES AUTOMOC ${moc})
  endforeach()
  get_property(filhas DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(filha ${filhas})
    tavra_automoc(${filha})
  endforeach()
endfunction()

# Unity (jumbo) builds: each library is compiled as a few large files that include several of its
# sources, so the Qt headers every source pulls in are parsed once per batch instead of once per file.
# Most of our compile time is that parsing (a 30-line source preprocesses to ~100,000 lines), and this
# cuts the CPU time of a clean build by about a third, where precompiled headers did not pay (see
# bench/README.md).
# The batches are small enough to keep eight cores busy. The sources of one library must
# not clash when put together: file-local helpers carry names of their own, and no file leaves a
# `using namespace` or a macro behind for the next. TAVRA_UNITY=OFF compiles every file alone (the
# tree builds either way; -DTAVRA_UNITY_BATCH=N changes the batch size).
option(TAVRA_UNITY "Compile the libraries as unity builds (several sources per compilation)" ON)
set(TAVRA_UNITY_BATCH 8 CACHE STRING "Sources per unity compilation (0: the whole library at once)")

# tavra_unity(DIR): unity builds for the libraries defined under DIR and its subfolders.
function(tavra_unity dir)
  if(NOT TAVRA_UNITY)
    return()
  endif()
  get_property(alvos DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(alvo ${alvos})
    get_target_property(tipo ${alvo} TYPE)
    # A library that says UNITY_BUILD OFF itself (X11 headers clash with Qt's) keeps its files apart.
    get_target_property(propria ${alvo} UNITY_BUILD)
    if(tipo MATCHES "^(STATIC|SHARED|MODULE)_LIBRARY$" AND NOT propria STREQUAL "OFF")
      set_target_properties(${alvo} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TAVRA_UNITY_BATCH})
    endif()
  endforeach()
  get_property(filhas DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(filha ${filhas})
    tavra_unity(${filha})
  endforeach()
endfunction()
