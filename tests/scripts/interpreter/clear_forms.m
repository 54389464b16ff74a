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
