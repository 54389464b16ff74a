classdef chain_link
  properties
    next
  end
  methods
    function obj = chain_link(next)
      obj.next = next;
    end
  end
end
