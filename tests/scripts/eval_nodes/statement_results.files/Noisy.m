classdef Noisy < handle
    methods
        function delete(obj)
            % A statement result of its own while the caller's result waits.
            numel('abc');
            fprintf('delete (ans here %d)\n', ans);
        end
    end
end
