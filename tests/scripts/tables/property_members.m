% Dot access to the names and row times of tables and timetables: reads, writes, nested
% indexing into them, and the members that are not there. Each row: a statement run on a copy
% S of T or TT (empty for none), then the expression shown.
T = table([1; 2], [3; 4], 'RowNames', {'r1', 'r2'});
TT = timetable(seconds([1; 2]), [5; 6]);
cases = {
    '',                                          'T.RowNames'
    '',                                          'T.VariableNames'
    '',                                          'T.VariableNames{2}'
    '',                                          'TT.VariableNames'
    '',                                          'TT.RowTimes'''
    '',                                          'TT.RowTimes(2)'
    'S = T; S.VariableNames = {''a'', ''b''};',  'S.b'''
    'S = T; S.RowNames = {''x''; ''y''};',       'S.RowNames'''
    'S = T; S.RowNames = {};',                   'size(S.RowNames)'
    'S = TT; S.RowTimes = seconds([3; 4]);',     'S.RowTimes'''
    'S = TT; S.VariableNames = {''v''};',        'S.v'''
    '',                                          'T.Properties'
    '',                                          'TT.Properties'
    '',                                          'TT.RowNames'
    '',                                          'T.RowTimes'
    '',                                          'TT.Time'
    'S = T; S.VariableNames = {''a''};',         'S'
    'S = T; S.RowNames = {''x''};',              'S'
    'S = TT; S.RowTimes = seconds([1; 2; 3]);',  'S'
    'S = T; S.VariableNames = {''a'', ''a''};',   'S'
    'S = T; S.VariableNames = {''a'', ''''};',    'S'
    'S = T; S.VariableNames = {''Row'', ''b''};', 'S'
    'S = T; S.RowNames = {''x''; ''x''};',        'S'
    'S = T; S.RowNames = {''x''; ''''};',         'S'
    'S = TT; S.VariableNames = {''Time''};',     'S'
    'S = setfield(T, ''VariableNames'', {''q'', ''q''});', 'S'
};
for k = 1:size(cases, 1)
    try
        eval(cases{k, 1});
        r = eval(cases{k, 2});
        fprintf('%s ->\n', strtrim([cases{k, 1} ' ' cases{k, 2}]));
        disp(r)
    catch e
        fprintf('%s -> %s\n', strtrim([cases{k, 1} ' ' cases{k, 2}]), e);
    end
end
% The reads and the writes on copies leave the values unchanged.
disp(T.VariableNames), disp(T.RowNames'), disp(TT.RowTimes')
