% check_pages(name, got, f, A, B, ...): page l of got against f applied to the pages of A, B, ...
% that serve it, each operand's dimensions beyond the first two paired with got's by implicit
% expansion. Prints the pages that differ by more than rounding (NaN matches NaN), then one line.
function check_pages(name, got, f, varargin)
    nd = ndims(got);
    for k = 1:numel(varargin)
        nd = max(nd, ndims(varargin{k}));
    end
    tail = ones(1, max(nd - 2, 2));
    for k = 3:nd
        tail(k - 2) = size(got, k);
    end
    s = cell(1, numel(tail));
    pages = prod(tail);
    tol = 1e-12;
    if isa(got, 'single'), tol = 1e-5; end
    gr = reshape(got, size(got, 1), size(got, 2), pages);
    for l = 1:pages
        [s{:}] = ind2sub(tail, l);
        args = cell(1, numel(varargin));
        for k = 1:numel(varargin)
            x = varargin{k};
            xt = ones(1, numel(tail));
            sub = cell(1, numel(tail));
            for j = 1:numel(tail)
                xt(j) = size(x, j + 2);
                sub{j} = s{j};
                if xt(j) == 1, sub{j} = 1; end
            end
            xr = reshape(x, size(x, 1), size(x, 2), prod(xt));
            args{k} = xr(:, :, sub2ind(xt, sub{:}));
        end
        want = f(args{:});
        page = gr(:, :, l);
        same = isequal(size(page), size(want)) && all((isnan(want(:)) & isnan(page(:))) | page(:) == want(:) | ...
            abs(double(page(:)) - double(want(:))) <= tol * max(1, max(abs(double(want(:))))));
        if ~same
            fprintf('%s page %d: %s, expected %s\n', name, l, mat2str(double(page), 6), mat2str(double(want), 6));
        end
    end
    fprintf('%s pages checked\n', name);
end
