% What each form of clear takes away: local variables, global variables, and the persistent
% variables of one function file (its local functions included) or of all.
forms = {'clear', 'clear variables', 'clear tally', 'clear(''tally'')', 'clear v other_tally', ...
         'clear no_such_name', 'clear functions', 'clear global', 'clear global G', 'clear global H', ...
         'clear(''global'', ''H'', ''G'')', 'clear G', 'clear all'};
for k = 1:numel(forms)
    clear_case(forms{k});
end

% In the base workspace: a global cleared with clear global is declared anew empty; clear alone
% keeps it.
global W
W = 3;
clear
global W
disp(W)
clear global
global W
disp(isempty(W))
% A global cleared by name, or by clear, inside a loop is no longer read on the next pass; its
% value stays for the next declaration.
global L M
L = 1;
M = 2;
for i = 1:2
    try
        fprintf('L = %d\n', L);
    catch err
        disp(err)
    end
    clear L
end
for i = 1:2
    try
        fprintf('M = %d\n', M);
    catch err
        disp(err)
    end
    clear
end
global L M
fprintf('%d %d\n', L, M);
