function put_class(d, name, super, lines)
% Writes the class file d/name.m: classdef name < super (none when empty) holding the lines,
% in one write so that the file is seen half written for as short a time as can be.
if isempty(super)
  text = sprintf('classdef %s\n', name);
else
  text = sprintf('classdef %s < %s\n', name, super);
end
for k = 1:numel(lines)
  text = [text sprintf('%s\n', lines{k})];
end
text = [text sprintf('end\n')];
fid = fopen(fullfile(d, [name '.m']), 'w');
fprintf(fid, '%s', text);
fclose(fid);
% A rewrite within the same clock tick would look unchanged.
pause(0.05);
end
