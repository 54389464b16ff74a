#pragma once
// A script of the given size made of the usual kinds of lines, for the editor benches; with
// sections, every twelfth line starts a section.
#include <QString>

inline QString sample_script(int lines, bool sections = false) {
    static const char* const kinds[] = {
        "function y = f%1(x, n)",
        "    % scale the input by the step %1",
        "    if x(%1) > 0 && n ~= 3",
        "        y = x .* 2.5e-3 + sum(x(:, %1)) / numel(x);",
        "    elseif isempty(x)",
        "        s = 'text %1'; t = \"double %1\";",
        "    end",
        "    for k = 1:%1",
        "        z{k} = [k, k^2; k', -k]; /* block %1 */",
        "    end",
        "end",
        "%% section %1",
    };
    const int count = sections ? 12 : 11;
    QString out;
    for (int i = 0; i < lines; ++i)
        out += QString::fromLatin1(kinds[i % count]).replace(QStringLiteral("%1"), QString::number(i)) + QLatin1Char('\n');
    return out;
}
