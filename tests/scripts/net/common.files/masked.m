function masked(text, p)
% Shows a message with the port chosen for this run written as <p>.
disp(strrep(text, num2str(p), '<p>'));
end
