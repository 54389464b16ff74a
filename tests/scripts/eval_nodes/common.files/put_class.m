function put_class(d, name, super, lines)
% Writes the class file d/name.m: classdef name < super (none when empty) holding the lines.
% Every text is padded to one length and a file there is overwritten in place, never emptied
% first: a reader that looks at it while it is written still finds a class file.
if isempty(super)
  text = sprintf('classdef %s\n', name);
else
  text = sprintf('classdef %s < %s\n', name, super);
end
for k = 1:numel(lines)
  text = [text sprintf('%s\n', lines{k})];
end
text = [text sprintf('end\n%%')];
text = [text repmat(' ', 1, 400 - numel(text)) sprintf('\n')];
file = fullfile(d, [name '.m']);
if exist(file, 'file')
  fid = fopen(file, 'r+');
else
  fid = fopen(file, 'w');
end
fprintf(fid, '%s', text);
fclose(fid);
% A rewrite within the same clock tick would look unchanged.
pause(0.05);
end
