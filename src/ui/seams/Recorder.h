#pragma once
// The one way tests take the place of an outside effect. A seam (message
// boxes, printing, the desktop's open action) asks for the innermost
// recorder of its kind: while one lives, the seam hands it the call, which
// it records and answers, instead of acting. Recorders of a kind nest: each
// one, when it goes, gives the seam back to the one that was there before it.
#include <QtGlobal>

template <class Kind> class Recorder {
public:
    Recorder() : m_outer(s_innermost) { s_innermost = static_cast<Kind *>(this); }
    ~Recorder()
    {
        Q_ASSERT(s_innermost == this); // made and dropped in nested order
        s_innermost = m_outer;
    }
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    // The recorder that takes the seam's calls now; nullptr when the seam acts.
    static Kind *innermost() { return s_innermost; }

    // While one lives, the seam acts for real whatever recorders of its kind
    // live; when it goes, they take the calls again.
    class Suspension {
    public:
        Suspension() : m_saved(s_innermost) { s_innermost = nullptr; }
        ~Suspension() { s_innermost = m_saved; }
        Suspension(const Suspension &) = delete;
        Suspension &operator=(const Suspension &) = delete;

    private:
        Kind *m_saved;
    };

private:
    Kind *m_outer;
    static inline Kind *s_innermost = nullptr;
};
