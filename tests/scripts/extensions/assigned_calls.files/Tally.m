classdef Tally
    % A class with a method of a module's name: calls with a Tally among the inputs reach it.
    properties
        base = 0
    end
    methods
        function t = Tally(base)
            if nargin > 0, t.base = base; end
        end
        function r = accum_naive(a, b, c)
            r = sprintf('method: %s %s %s', describe(a), describe(b), describe(c));
        end
    end
end

function d = describe(v)
if isa(v, 'Tally'), d = sprintf('Tally(%g)', v.base); else, d = mat2str(v); end
end
