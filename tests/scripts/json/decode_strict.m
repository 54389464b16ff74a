% Only white space may follow the value; a number has no leading zeros and no hexadecimal form.
bad = {'1 2', '[1]x', '[1]]', '"a""b"', '01', '-01', '0x10', '[01]', '{"a":01}', '{"a":1}}', 'true false', ...
       '{} 1', '1.5.2', '0,'};
for k = 1:numel(bad)
    try, x = jsondecode(bad{k}), catch err, disp(err), end
end
good = {[' 1 ' 10], ['[1,2]' 13 10], [9 '{"a":0}' 9], '0', '-0.25', '10', '1e2', ' null ', '{} ', ' [] '};
for k = 1:numel(good)
    x = jsondecode(good{k})
end
