function pass_on(text)
  % Raises the text it was given as its own error.
  error(text);
end
