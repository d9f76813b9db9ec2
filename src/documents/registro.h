#pragma once

namespace tavra::documentos {

// Makes the receipt, promissory-note and bill windows and their searches known by name.
void registraJanelas();

} // namespace tavra::documentos
