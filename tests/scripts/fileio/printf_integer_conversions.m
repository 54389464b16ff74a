% Integer conversions of values that are not 32-bit integers. In the 32-bit range a fraction is
% cut off and negative values wrap under o, u, x and X; beyond it whole numbers print exactly,
% negative ones with their sign, and values with a fraction in exponent notation.
cases = {
    '%d',     1.5,                          '1.5'
    '%i',     2.5,                          '2.5'
    '%d',     -2.5,                         '-2.5'
    '%x',     -1,                           '-1'
    '%u',     -5,                           '-5'
    '%X',     int8(-1),                     'int8(-1)'
    '%d',     2^31,                         '2^31'
    '%x',     2^40,                         '2^40'
    '%x',     2^64,                         '2^64'
    '%u',     2^64,                         '2^64'
    '%o',     1e20,                         '1e20'
    '%+d',    1e20,                         '1e20'
    '%d',     -1e30,                        '-1e30'
    '%x',     -3e9,                         '-3e9'
    '%#x',    -3e9,                         '-3e9'
    '%14u|',  -3e9,                         '-3e9'
    '%-14o|', -2^63,                        '-2^63'
    '%x',     -1e19,                        '-1e19'
    '%u',     int64(-3e9),                  'int64(-3e9)'
    '%X',     intmin('int64'),              'intmin(''int64'')'
    '%d',     3e9 + 0.5,                    '3e9 + 0.5'
    '%u',     -3e9 - 0.5,                   '-3e9 - 0.5'
    '%12x|',  2^33 + 0.5,                   '2^33 + 0.5'
    '%d',     intmax('int64'),              'intmax(''int64'')'
    '%i',     intmin('int64'),              'intmin(''int64'')'
    '%d',     int64(2^53) + 1,              'int64(2^53) + 1'
    '%u',     intmax('uint64'),             'intmax(''uint64'')'
    '%d',     intmax('uint64'),             'intmax(''uint64'')'
    '%x',     intmax('uint64'),             'intmax(''uint64'')'
    '%o',     uint64(2^53) + 1,             'uint64(2^53) + 1'
    '%x|%u',  {Inf, NaN},                   'Inf, NaN'
};
for k = 1:size(cases, 1)
    v = cases{k, 2};
    if ~iscell(v), v = {v}; end
    fprintf('%-7s of %-18s %s\n', cases{k, 1}, cases{k, 3}, sprintf(cases{k, 1}, v{:}));
end
