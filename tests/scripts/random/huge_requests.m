% Sizes that are whole numbers, however large, are sizes: one that no memory holds fails with the
% out-of-memory message, never with the claim that it is no integer. Each row: builtin, then the
% size arguments tried on it.
makers = {
    'zeros',  @zeros
    'ones',   @ones
    'nan',    @nan
    'inf',    @inf
    'true',   @true
    'false',  @false
    'eye',    @eye
    'rand',   @rand
    'randn',  @randn
    'randi',  @(varargin) randi(5, varargin{:})
    'randg',  @(varargin) randg(1, varargin{:})
    'cell',   @cell
    'strings', @strings
};
sizes = {{1e10}, {[1e10 1e10]}, {1e10, 1e10}, {2^63}, {[2^63 1]}, {1e300, 1}, {int64(1e10)}, ...
         {intmax('uint64')}, {2.5}, {[2 2.5]}, {2, NaN}};
labels = {'1e10', '[1e10 1e10]', '1e10, 1e10', '2^63', '[2^63 1]', '1e300, 1', 'int64(1e10)', ...
          'uint64 max', '2.5', '[2 2.5]', '2, NaN'};
for f = 1:size(makers, 1)
    parts = cell(1, numel(sizes));
    for k = 1:numel(sizes)
        try
            x = makers{f, 2}(sizes{k}{:});
            parts{k} = [labels{k} ': ' mat2str(size(x))];
        catch err
            parts{k} = [labels{k} ': ' char(err)];
        end
    end
    fprintf('%s\n    %s\n', makers{f, 1}, strjoin(parts, sprintf('\n    ')));
end
% Seeds: any whole number from 0 below 2^63 is a seed, reported as given; the range is named
% for a whole number beyond it.
rng(2^40); s = rng;
check('seed 2^40', s.Seed, int64(2^40));
rng(intmax('int64')); s = rng;
check('largest seed', s.Seed, intmax('int64'));
errors({'2^63', @() rng(2^63); '2^64', @() rng(2^64); 'uint64 max', @() rng(intmax('uint64')); ...
        'single 1e20', @() rng(single(1e20)); 'negative', @() rng(-1); 'fraction', @() rng(2.5); ...
        'Inf', @() rng(Inf)});
s = rng;
check('refused seeds change nothing', s.Seed, intmax('int64'));
