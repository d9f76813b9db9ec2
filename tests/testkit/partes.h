#pragma once

// A long test program is run by CTest as several entries side by side, each taking a share of its rows, so that
// the whole run is not held up behind one program (tavra_partes and tavra_test_x in tests/CMakeLists.txt set the
// variables read here). Run by hand, with neither variable set, a program runs every row.
namespace tavra::teste {

// Whether the row about to run is this run's: TAVRA_PARTE="k/n" takes the k-th of every n rows, counted over the
// whole program in the order they run. Called first in the program's init(), which skips the row when it is not:
//     void init() { if (!nestaParte()) QSKIP("outra parte do programa"); ... }
bool nestaParte();

// Whether a row that does (julgaRitmo) or does not judge a scanner's own pace is this run's: a program whose rows
// scan labels a key every 1 or 2 ms is run once with TAVRA_RITMO=1, alone on the machine, for the rows that judge
// it, and once with TAVRA_RITMO=0, beside other tests, for the rest. Called first in the row, after its QFETCHes:
//     if (!nestaVez(!lido.isEmpty())) QSKIP("outra vez do programa");
bool nestaVez(bool julgaRitmo);

} // namespace tavra::teste
