classdef SSub < SMid
    methods
        function r = foo(obj, x)
            % The grandparent may be named.
            r = foo@SBase(obj, x) * 2;
        end
        function r = bar(obj)
            r = foo@SBase(obj, 1);
        end
        function r = secret(obj)
            r = secret@SBase(obj);
        end
        function r = other(obj)
            r = other@Other(obj);
        end
        function r = ghost(obj)
            r = ghost@NoSuchClass(obj);
        end
        function r = missing(obj)
            r = missing@SBase(obj);
        end
        function r = baz(obj, which)
            switch which
                case 1
                    r = baz@SBase(5);
                case 2
                    r = baz@SBase(Other());
                otherwise
                    r = baz@SBase(obj);
            end
        end
    end
    methods (Static)
        function r = stat(x)
            r = stat@SBase(x) + 1;
        end
    end
end
