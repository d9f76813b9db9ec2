#pragma once

#include <QByteArrayView>

namespace tavra {

// SHA-256 of the versions of the shipped templates that earlier versions of the program copied into the
// stores' templates folders before it kept a register of what it copied. A copy equal to one of them was
// never adjusted by the store, so the current version may take its place.
inline constexpr QByteArrayView ModelosAnteriores[] = {
    "2c9dc2467b2b56f2a5a4ca6767667b80149f60e771f54ca8664a8981922ddd07",
    "2e132303376177c9c30a1e4c55ed40443b5d30e2d58f9e9a4b9beec1956f2e92",
    "36fe3c545a637ff2ea528dedb68216a93964d49ed6ab260e8fec69dd287d9921",
    "37ba86a14c5a73ba6804dbd29569197e17470de93f621812997dd8a7b8e93a9d",
    "3a18020c0c2ed735dec6570bab50b7abf87bb453803f418ac61d86e11255fddd",
    "4c2b4ab1c13ef1c6448e32fdf1c020051b2855bc1b26a938eb9b0c2e3ecaac99",
    "5231eb13d3d677d8e61ee84327b018da9fcada40b3037837a3ae90ad971ad8c2",
    "53aa3b175be58d576f8f91b93c6ea3b78da5b125632c6007175434072b68adaf",
    "6511e5e9e788649c226a2c53bdcc7de4852662ad74b73fa4398462495dc3d439",
    "698ffe4da022ad2eeb813fb0a02afeb7673095cfa3c66410974acc6df12c3c61",
    "8468d5cca6a2126a23d08623d9b1c80d349571d25441b86ef6aecd0ec193e764",
    "905e0d57cad31f12c8f307d6a1c92b8b312da95715233751d60928fba85e0db9",
    "9e891ba6d15691d88077c2416deacb40647b1195d79afd8bbf20031173fabe39",
    "a535fbe39854f7c12ad7322cfec6dc188ea60a8457e3924db0abf258f9cc84d8",
    "a6d31ad8aa859d695818336d370f579bc4bbcfbf377ac84f2e5ebec3788d3c0e",
    "c97ebe1c6a1bd3410d638cf95d8a05da8ef68720ec673157da2a33b2bfa3dc08",
    "ca94bcef2d80682dca8ed967fe574d9d950d04700d42b364619b5b2d53215a00",
    "cd2db5a8ba30f0b4c2e895c7d07902c7ceae3d9ef89240f96e1fadeca837e0ee",
    "cff437e3a00626f033c73d6be7de9c7f596fc9d2a052067f29ca543e30613d9f",
    "e5dccd93947713c358bf1384191f1524817552071b68684530a6d1ac504d8d42",
    "f563a824bf5281cb60eb74ae297fd9ea5acc9ab07324f018640e96326a82739f",
};

} // namespace tavra
