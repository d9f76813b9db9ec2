#pragma once

#include <optional>
#include <utility>

namespace tavra {

// What a look-up in the store found: the row, nothing, or a failure to read it (a file locked by another
// program, a damaged table). A screen must never take a failure for "not there": it would offer to
// register a product that exists, or show a stock of zero. Tested as a condition, it is true only when
// something was found; falhou() tells the failure apart from "nothing".
template <class T> class [[nodiscard]] Achado
{
public:
    Achado() = default; // nothing found
    Achado(T valor) : m_valor(std::move(valor)) {}
    static Achado falha()
    {
        Achado a;
        a.m_falhou = true;
        return a;
    }

    bool falhou() const { return m_falhou; }
    explicit operator bool() const { return m_valor.has_value(); }
    const T& operator*() const { return *m_valor; }
    const T* operator->() const { return &*m_valor; }
    T& operator*() { return *m_valor; }
    T* operator->() { return &*m_valor; }
    // The value found, or this one when nothing was found or the read failed.
    T valorOu(T outro) const { return m_valor ? *m_valor : std::move(outro); }

private:
    std::optional<T> m_valor;
    bool m_falhou = false;
};

} // namespace tavra
