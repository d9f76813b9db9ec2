#pragma once

#include <QString>
#include <functional>

struct lxw_workbook;

namespace tavra {

// An .xlsx file written as every export writes one: beside the file asked for, which an older export keeps
// until this one reads back whole. `preenche` fills the open workbook; false (the reason in erro) when the file
// cannot be made, written or read back.
bool gravaPlanilha(const QString& arquivo, const std::function<void(lxw_workbook*)>& preenche, QString* erro);

} // namespace tavra
