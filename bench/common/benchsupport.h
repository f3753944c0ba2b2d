#pragma once
// Measuring helpers shared by the benchmark programs.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

namespace vorn::bench {

// Copies a folder with everything below it; false when a file could not be copied.
inline bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    bool ok = true;
    while (it.hasNext()) {
        const QString f = it.next();
        const QString rel = QDir(from).relativeFilePath(f);
        if (it.fileInfo().isDir())
            QDir().mkpath(to + QLatin1Char('/') + rel);
        else if (!QFile::copy(f, to + QLatin1Char('/') + rel))
            ok = false;
    }
    return ok;
}

// Peak resident memory of the process so far, in MB.
inline double peakRssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Processor time of the process so far, in seconds (the wall time suffers on a busy machine).
inline double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// A tab and then the number as printf's "%.6g" writes it, without printf's cost per number
// (the per-leg output of a large run is millions of numbers). The number is scaled to six
// digits before the point by an exact power of ten (one rounding, far below the last digit);
// a number too near the middle between two outcomes, and one out of that range, goes through
// printf itself.
inline void appendG(std::string &out, double d)
{
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    char buf[64];
    char *p = buf;
    *p++ = '\t';
    const double a = std::abs(d);
    if (a == 0) {
        if (std::signbit(d))
            *p++ = '-';
        *p++ = '0';
        out.append(buf, p);
        return;
    }
    if (a >= 1e-17 && a < 1e27) {
        int e2 = 0;
        std::frexp(a, &e2);
        // 10^x <= a < 10^(x+1) holds for this x or the next.
        int x = ((e2 - 1) * 78913) >> 18; // floor((e2 - 1) * log10(2))
        const auto scaled = [a](int x) { return 5 - x >= 0 ? a * kPow10[5 - x] : a / kPow10[x - 5]; };
        double s = scaled(x);
        if (s >= 1e6)
            s = scaled(++x);
        const int whole = int(s);
        if (s >= 1e5 && s < 1e6 && std::abs(s - whole - 0.5) > 1e-6) {
            int m = whole + (s - whole > 0.5 ? 1 : 0);
            if (m == 1000000) {
                m = 100000;
                ++x;
            }
            static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                             "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                             "8081828384858687888990919293949596979899";
            char digits[6];
            for (int i = 4; i >= 0; i -= 2, m /= 100) {
                digits[i] = kPairs[2 * (m % 100)];
                digits[i + 1] = kPairs[2 * (m % 100) + 1];
            }
            int n = 6;
            while (n > 1 && digits[n - 1] == '0')
                --n;
            if (d < 0)
                *p++ = '-';
            const auto put = [&p](const char *from, int count) {
                for (int i = 0; i < count; ++i)
                    *p++ = from[i];
            };
            if (x >= -4 && x < 6) {
                if (x < 0) {
                    *p++ = '0';
                    *p++ = '.';
                    for (int i = x + 1; i < 0; ++i)
                        *p++ = '0';
                    put(digits, n);
                } else if (n <= x + 1) {
                    put(digits, n);
                    for (int i = n; i <= x; ++i)
                        *p++ = '0';
                } else {
                    put(digits, x + 1);
                    *p++ = '.';
                    put(digits + x + 1, n - x - 1);
                }
            } else {
                *p++ = digits[0];
                if (n > 1) {
                    *p++ = '.';
                    put(digits + 1, n - 1);
                }
                *p++ = 'e';
                *p++ = x < 0 ? '-' : '+';
                const int e = x < 0 ? -x : x;
                *p++ = char('0' + e / 10);
                *p++ = char('0' + e % 10);
            }
            out.append(buf, p);
            return;
        }
    }
    p += std::snprintf(p, sizeof buf - 1, "%.6g", d);
    out.append(buf, p);
}

} // namespace vorn::bench
